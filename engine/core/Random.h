#pragma once

// The game's one source of random numbers, in two streams of the 48-bit
// generator of lrand48:
//   - Effects: the looks and sounds (puffs, sparks, blinks, pitches). It is
//     lrand48's own state, so srand48 seeds it as before.
//   - Gameplay: whatever changes play. A replay must draw the same numbers
//     on every run, so it has a state of its own that effects never touch,
//     seeded at the start of a stage. Nothing in play draws from it yet.
namespace eng {

enum class RandomStream { Gameplay, Effects };

// One fresh draw reduced to 0..n-1 ("r mod n"); 0 when n is 0 or less.
int randomBelow(RandomStream stream, int n);
void seedRandom(RandomStream stream, long seed);

} // namespace eng
