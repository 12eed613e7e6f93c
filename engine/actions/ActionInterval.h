#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// An action that runs over its duration: each step adds the frame time to the
// elapsed time and calls update(elapsed / duration). The last step calls
// update(1) exactly, and a duration-0 interval completes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return elapsed_; }
    // Time past the end after the last step (0 while running); lets repeating
    // wrappers carry the remainder into the next round.
    float getOvershoot() const;

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

private:
    float elapsed_ = 0.0f;
    bool done_ = false;
};

} // namespace eng
