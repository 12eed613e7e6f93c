/*
 * Turns raw axis values into a held direction: from +1, 7000 keeps it, 5999 releases it, and -8001
 * jumps straight to -1.
 */
#include "engine/input/StickAxis.h"

namespace eng {

bool StickAxis::update(int value) {
    int next = direction_;
    if (value > kPressThreshold) {
        next = 1;
    } else if (value < -kPressThreshold) {
        next = -1;
    } else if (direction_ > 0 && value < kReleaseThreshold) {
        next = 0;
    } else if (direction_ < 0 && value > -kReleaseThreshold) {
        next = 0;
    }
    const bool changed = next != direction_;
    direction_ = next;
    return changed;
}

} // namespace eng
