/*
 * Moves a node by an offset on top of whatever else moves it, by comparing the node's position
 * with the one written last.
 */
#include "engine/actions/MoveBy.h"

#include "engine/core/Node.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return eng::create<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    previousPosition_ = startPosition_;
}

void MoveBy::update(float t) {
    // Take over whatever moved the node since our last update.
    startPosition_ += target_->getPosition() - previousPosition_;
    // Start x 0, delta x 10, t 0.5 writes 5; if something then adds 3, the start becomes 3 and t =
    // 1 ends at 13.
    const Vec2 position = startPosition_ + delta_ * t;
    target_->setPosition(position);
    previousPosition_ = position;
}

} // namespace eng
