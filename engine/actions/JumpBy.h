#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace eng {

// Moves the target by `delta` in `jumps` parabolic hops of `height` (negative
// heights hop downwards). Stacks with other relative moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

} // namespace eng
