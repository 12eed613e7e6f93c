/*
 * Adds a fixed turn to the angle read at the start. The angle is not wrapped, so 720 degrees makes
 * two full turns, and other rotation changes made meanwhile are overwritten.
 */
#include "engine/actions/RotateBy.h"

#include "engine/core/Node.h"

namespace eng {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return eng::create<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    turn_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(startAngle_ + turn_ * t);
}

} // namespace eng
