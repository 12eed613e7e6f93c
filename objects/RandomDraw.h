#pragma once

#include <cstdlib>

// One fresh draw from the 48-bit generator reduced to 0..n-1: the "r mod n"
// every decoration of the stage objects uses. lrand48 is never negative.
inline int drawBelow(int n) {
    return static_cast<int>(lrand48() % n);
}
