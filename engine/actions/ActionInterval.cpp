#include "engine/actions/ActionInterval.h"

namespace eng {

namespace {
// Summed frame times drift by a few ULPs (60 x 1/60 can fall short of 1), so
// an interval counts as finished when it is this close to its end.
constexpr float kEndTolerance = 1e-5f;
} // namespace

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (!isRunning() || done_) {
        return;
    }
    elapsed_ += dt;
    const float duration = getDuration();
    if (elapsed_ >= duration - kEndTolerance) {
        done_ = true;
        update(1.0f);
        return;
    }
    update(elapsed_ / duration);
}

bool ActionInterval::isDone() const {
    return done_;
}

float ActionInterval::getOvershoot() const {
    const float over = elapsed_ - getDuration();
    return done_ && over > 0.0f ? over : 0.0f;
}

} // namespace eng
