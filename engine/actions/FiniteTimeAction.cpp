/*
 * Stores the length; the comparison also turns NaN into 0.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

void FiniteTimeAction::setDuration(float duration) {
    duration_ = duration > 0.0f ? duration : 0.0f;
}

} // namespace eng
