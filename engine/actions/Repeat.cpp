/*
 * Plays one inner action several times by mapping overall progress onto rounds, starting and
 * stopping the inner action around each.
 */
#include "engine/actions/Repeat.h"

namespace eng {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    return eng::create<Repeat>(action, times);
}

bool Repeat::init(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    if (!action) {
        return false;
    }
    inner_ = action;
    times_ = times;
    // Zero times gives a zero duration, and the inner action is then never started.
    return initWithDuration(action->getDuration() * float(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->isRunning()) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const bool finishAll = t >= 1.0f;
    const float rounds = t * float(times_);
    while (completed_ < times_) {
        // With 3 times and t = 0.5, rounds is 1.5: the first round is finished and the second gets
        // 0.5.
        if (!finishAll && rounds < float(completed_ + 1)) {
            inner_->update(rounds - float(completed_));
            return;
        }
        inner_->update(1.0f);
        // The inner action's last update may stop this one too; carrying on would start another
        // round on a stopped action.
        if (!isRunning()) {
            return;
        }
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
}

} // namespace eng
