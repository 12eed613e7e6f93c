/*
 * Adds a parabolic lift to a straight move, measured from a start point that follows outside
 * changes to the position.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/core/Node.h"

namespace eng {

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return eng::create<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps > 0 ? jumps : 1;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void JumpBy::update(float t) {
    // Each hop is the parabola 4h * f * (1 - f) over its share f of the time.
    const float hop = std::fmod(t * float(jumps_), 1.0f);
    // With two jumps, t = 0.25 gives hop 0.5 and the full height; t = 0.5 is back at lift 0.
    const float lift = t == 1.0f ? 0.0f : height_ * 4.0f * hop * (1.0f - hop);
    // Whatever else moved the target since the last update shifts the start by the same amount, so
    // that movement is kept.
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 position = startPosition_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(position);
    previousPosition_ = position;
}

} // namespace eng
