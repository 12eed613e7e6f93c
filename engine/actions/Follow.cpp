#include "engine/actions/Follow.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace eng {

RefPtr<Follow> Follow::create(const RefPtr<Node>& followed, Rect boundary) {
    return eng::create<Follow>(followed, boundary);
}

bool Follow::init(const RefPtr<Node>& followed, Rect boundary) {
    if (!followed) {
        return false;
    }
    followed_ = followed;
    boundary_ = boundary;
    bounded_ = boundary.size.width > 0.0f || boundary.size.height > 0.0f;
    return true;
}

Node* Follow::getFollowedNode() const {
    return followed_.get();
}

namespace {

// Keeps the boundary covering the view on one axis, or centres it when it is
// smaller than the view.
float clampAxis(float wanted, float viewMin, float viewMax, float boundMin, float boundMax) {
    const float lowest = viewMax - boundMax;  // boundary's far edge at the view's far edge
    const float highest = viewMin - boundMin; // boundary's near edge at the view's near edge
    if (lowest > highest) {
        return (lowest + highest) * 0.5f;
    }
    return std::clamp(wanted, lowest, highest);
}

} // namespace

void Follow::step(float) {
    if (!isRunning()) {
        return;
    }
    const Director& director = Director::getInstance();
    const Vec2 origin = director.getVisibleOrigin();
    const Size size = director.getVisibleSize();
    const Vec2 centre = origin + Vec2(size.width * 0.5f, size.height * 0.5f);
    Vec2 position = centre - followed_->getPosition();
    if (bounded_) {
        position.x = clampAxis(position.x, origin.x, origin.x + size.width, boundary_.getMinX(),
                               boundary_.getMaxX());
        position.y = clampAxis(position.y, origin.y, origin.y + size.height, boundary_.getMinY(),
                               boundary_.getMaxY());
    }
    target_->setPosition(position);
}

} // namespace eng
