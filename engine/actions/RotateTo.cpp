/*
 * Turns a node to a given angle, choosing the direction once, at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return eng::create<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    endAngle_ = degrees;
    return initWithDuration(duration);
}

float RotateTo::shortestTurn(float from, float to) {
    // The remainder lies between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
    turn_ = shortestTurn(startAngle_, endAngle_);
}

void RotateTo::update(float t) {
    // Start plus turn can differ from the requested angle by whole turns, such as 370 for 10.
    target_->setRotation(t == 1.0f ? endAngle_ : startAngle_ + turn_ * t);
}

} // namespace eng
