#pragma once

#include "Signal.h"

namespace snd {

// The sound effects, each synthesised from scratch. They are short, start at
// once and end in silence, because the game plays them at pitches up to 2.0.
class EffectSounds final {
public:
    static Signal click();  // "step-0.mp3": menu buttons
    static Signal step();   // "step-1.mp3": footsteps, and the jump when slowed
    static Signal die();    // "die-0.mp3"
    static Signal spawn();  // "spawn-0.mp3"
    static Signal pickup(); // "bling1b.mp3": gems, trophy, keys
    static Signal clear();  // "hinnng.mp3": stage clear
};

} // namespace snd
