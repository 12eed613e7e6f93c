/*
 * Fixes the turn from the target's rotation when the action starts, then applies the fraction t of
 * it on each update.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return eng::create<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    endAngle_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes a turn of +20; update() passes 360 and
    // finally sets 10.
    float turn = std::fmod(endAngle_ - startAngle_, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    turn_ = turn;
}

void RotateTo::update(float t) {
    target_->setRotation(t == 1.0f ? endAngle_ : startAngle_ + turn_ * t);
}

} // namespace eng
