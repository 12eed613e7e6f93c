#include "engine/core/Random.h"

#include <cstdlib>

namespace eng {

namespace {

// The gameplay stream's state, as srand48 would set it up for seed 0.
unsigned short gameplayState[3] = {0x330e, 0, 0};

} // namespace

int randomBelow(RandomStream stream, int n) {
    if (n <= 0) return 0;
    const long draw = stream == RandomStream::Effects ? lrand48() : nrand48(gameplayState);
    return static_cast<int>(draw % n);
}

// srand48's set-up: the seed in the high 32 bits, 0x330e below.
void seedRandom(RandomStream stream, long seed) {
    if (stream == RandomStream::Effects) {
        srand48(seed);
        return;
    }
    gameplayState[0] = 0x330e;
    gameplayState[1] = static_cast<unsigned short>(seed & 0xffff);
    gameplayState[2] = static_cast<unsigned short>((seed >> 16) & 0xffff);
}

} // namespace eng
