/*
 * Interpolates a node's position from its starting point to a fixed destination, overwriting other
 * moves made meanwhile.
 */
#include "engine/actions/MoveTo.h"

#include "engine/core/Node.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 destination) {
    return eng::create<MoveTo>(duration, destination);
}

bool MoveTo::init(float duration, Vec2 destination) {
    destination_ = destination;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void MoveTo::update(float t) {
    // Start plus the full difference can miss the destination by float rounding, so the last step
    // writes it directly.
    if (t == 1.0f) {
        target_->setPosition(destination_);
        return;
    }
    target_->setPosition(startPosition_ + (destination_ - startPosition_) * t);
}

} // namespace eng
