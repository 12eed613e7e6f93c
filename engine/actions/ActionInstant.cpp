/*
 * Runs execute() at most once per start, whether reached through step() or a direct update().
 */
#include "engine/actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    executed_ = false;
}

void ActionInstant::step(float) {
    if (isRunning()) {
        update(1.0f);
    }
}

void ActionInstant::update(float) {
    if (executed_ || !isRunning()) {
        return;
    }
    // Set before the work, so an update() made from inside execute() returns early.
    executed_ = true;
    execute();
}

bool ActionInstant::isDone() const {
    return executed_;
}

} // namespace eng
