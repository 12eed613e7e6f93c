/*
 * Passes each frame's time, multiplied by a factor, to an inner action that decides when the whole
 * is done.
 */
#include "engine/actions/Speed.h"

namespace eng {

RefPtr<Speed> Speed::create(const RefPtr<Action>& action, float speed) {
    return eng::create<Speed>(action, speed);
}

bool Speed::init(const RefPtr<Action>& action, float speed) {
    inner_ = action;
    speed_ = speed;
    return inner_ != nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_->isRunning()) {
        inner_->stop();
    }
    Action::stop();
}

void Speed::step(float dt) {
    if (isRunning()) {
        // At speed 0.5 a step of 0.1 becomes 0.05. The factor is read at each step, so setSpeed
        // works mid-run.
        inner_->step(dt * speed_);
    }
}

bool Speed::isDone() const {
    return inner_->isDone();
}

} // namespace eng
