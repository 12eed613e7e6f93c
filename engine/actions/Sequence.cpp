#include "engine/actions/Sequence.h"

namespace eng {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    // Straight from the list: no temporary vector.
    return eng::create<Sequence>(std::span<const RefPtr<FiniteTimeAction>>(actions.begin(), actions.size()));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return eng::create<Sequence>(std::span<const RefPtr<FiniteTimeAction>>(actions));
}

bool Sequence::init(std::span<const RefPtr<FiniteTimeAction>> actions) {
    actions_.reserve(actions.size());
    startTimes_.reserve(actions.size());
    float total = 0.0f;
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        if (!action) {
            continue;
        }
        actions_.push_back(action);
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

// Brings the current action to its end and moves on. False when the sequence
// itself was stopped meanwhile (an instant action may stop or remove it).
bool Sequence::finishCurrent() {
    FiniteTimeAction* action = actions_[current_].get();
    action->update(1.0f);
    if (!isRunning()) {
        return false;
    }
    action->stop();
    ++current_;
    currentStarted_ = false;
    return true;
}

void Sequence::update(float t) {
    const bool finishAll = t >= 1.0f;
    const float now = t * getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float start = startTimes_[current_];
        const float length = action->getDuration();
        if (finishAll || now >= start + length) {
            if (!finishCurrent()) {
                return;
            }
            continue;
        }
        if (length > 0.0f) {
            // Eased time can run backwards before the start of a zero-length action.
            action->update((now - start) / length);
        }
        return;
    }
}

} // namespace eng
