#pragma once

#include "engine/actions/Action.h"

namespace eng {

// An action with a known length in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Negative lengths count as 0.
    void setDuration(float duration);

protected:
    FiniteTimeAction() = default;

private:
    float duration_ = 0.0f;
};

} // namespace eng
