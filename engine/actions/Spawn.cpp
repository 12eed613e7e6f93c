/*
 * Runs several actions side by side on one target, turning the shared progress back into seconds
 * and giving each action its own share. A flag per action records which have ended, so later
 * updates pass over them.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    // Straight from the list: no temporary vector.
    return eng::create<Spawn>(std::span<const RefPtr<FiniteTimeAction>>(actions.begin(), actions.size()));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    return eng::create<Spawn>(std::span<const RefPtr<FiniteTimeAction>>(actions));
}

bool Spawn::init(std::span<const RefPtr<FiniteTimeAction>> actions) {
    actions_.reserve(actions.size());
    float longest = 0.0f;
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        if (action) {
            actions_.push_back(action);
            longest = std::max(longest, action->getDuration());
        }
    }
    // Kept the same length as actions_, since both are read with the same index.
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // All actions start before this update loop touches the node, so none starts from a position
    // another has already changed through it.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Marked before the call, so a stop() entered again from it does not stop this action
            // twice.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const bool finishAll = t >= 1.0f;
    const float now = t * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* action = actions_[i].get();
        const float length = action->getDuration();
        // With lengths 1 and 2 the duration is 2; at t = 0.75, now is 1.5, so the first finishes
        // and the second gets 0.75. The zero-length test also keeps the division below from
        // dividing by zero.
        if (finishAll || now >= length || length <= 0.0f) {
            finished_[i] = true;
            action->update(1.0f);
            if (!isRunning()) {
                return;
            }
            action->stop();
        } else {
            action->update(now / length);
        }
        if (!isRunning()) {
            return;
        }
    }
}

} // namespace eng
