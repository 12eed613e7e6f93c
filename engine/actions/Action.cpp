/*
 * A null target_ marks a stopped action; originalTarget_ is left as it was.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const {
    return true;
}

} // namespace eng
