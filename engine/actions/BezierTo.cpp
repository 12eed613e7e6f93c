/*
 * Moves the target along a cubic Bezier curve, computing an absolute position from the start point
 * read in startWithTarget().
 */
#include "engine/actions/BezierTo.h"

#include "engine/core/Node.h"

namespace eng {

RefPtr<BezierTo> BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return eng::create<BezierTo>(duration, control1, control2, end);
}

bool BezierTo::init(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    control1_ = control1;
    control2_ = control2;
    end_ = end;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    // Set directly, so rounding in the weights cannot leave the target beside its end point.
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    const float u = 1.0f - t;
    // The four weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const Vec2 point = start_ * (u * u * u) + control1_ * (3.0f * u * u * t) +
                       control2_ * (3.0f * u * t * t) + end_ * (t * t * t);
    target_->setPosition(point);
}

} // namespace eng
