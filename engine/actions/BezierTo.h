#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Vec2.h"

namespace eng {

// Moves the target along the cubic Bezier curve from its position at the
// start through the pull of two control points to `end` (all in the parent's
// space), arriving there exactly.
class BezierTo : public ActionInterval {
public:
    static RefPtr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    bool init(float duration, Vec2 control1, Vec2 control2, Vec2 end);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
    Vec2 start_;
};

} // namespace eng
