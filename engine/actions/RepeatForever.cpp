#include "engine/actions/RepeatForever.h"

namespace eng {

namespace {
// A huge frame time over a tiny loop must not spin: past a few rounds in
// one step the rest of the step's time is dropped and the loop goes on in
// the next frame.
constexpr int kMaxRoundsPerStep = 4;
} // namespace

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<ActionInterval>& action) {
    return eng::create<RepeatForever>(action);
}

bool RepeatForever::init(const RefPtr<ActionInterval>& action) {
    inner_ = action;
    return inner_ != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!isRunning()) {
        return;
    }
    inner_->step(dt);
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        if (!isRunning() || !inner_->isDone()) {
            return;
        }
        const float carried = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length loop runs once per frame; otherwise spend the remainder.
        if (carried <= 0.0f || inner_->getDuration() <= 0.0f) {
            return;
        }
        inner_->step(carried);
    }
}

} // namespace eng
