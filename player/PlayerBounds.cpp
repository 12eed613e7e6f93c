#include "engine/AffineTransform.h"
#include "player/Player.h"

namespace {

// The box keeps the middle half of the hit-box image's width: the figure's
// arms and cape never count.
constexpr float kBoxSideTrim = 0.25f;

bool onlyTranslates(const eng::AffineTransform& t) {
    return t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f;
}

eng::Vec2 midpoint(eng::Vec2 a, eng::Vec2 b) {
    return (a + b) * 0.5f;
}

// Points at 0, 1/4, 1/2, 3/4 and 1 of the edge; the bottom list gives its
// middle point fourth.
Player::ContactPoints pointsAlong(eng::Vec2 first, eng::Vec2 last, bool middleFourth) {
    const eng::Vec2 middle = midpoint(first, last);
    const eng::Vec2 quarter = midpoint(first, middle);
    const eng::Vec2 threeQuarters = midpoint(middle, last);
    if (middleFourth) {
        return {first, quarter, threeQuarters, middle, last};
    }
    return {first, quarter, middle, threeQuarters, last};
}

} // namespace

eng::Rect Player::getBoundingBox() const {
    eng::Rect box = hitBoxSprite->getBoundingBox();
    const float trim = box.size.width * kBoxSideTrim;
    box.origin.x += trim;
    box.size.width -= 2.0f * trim;
    // In play the player is only ever moved: its box then moves whole and
    // keeps its exact size. Rebuilt from moved corners, its width would be
    // off by a float step wherever it straddles a power of two.
    const eng::AffineTransform toParent = getNodeToParentTransform();
    if (onlyTranslates(toParent)) {
        box.origin += eng::Vec2(toParent.tx, toParent.ty);
    } else {
        box = toParent.applyToRect(box);
    }
    // The stage resolves collisions before it commits the move.
    box.origin += desiredPosition - getPosition();
    return box;
}

eng::Vec2 Player::getLeftToe() const {
    const eng::Rect box = getBoundingBox();
    return eng::Vec2(box.getMinX(), box.getMinY());
}

eng::Vec2 Player::getRightToe() const {
    const eng::Rect box = getBoundingBox();
    return eng::Vec2(box.getMaxX(), box.getMinY());
}

Player::ContactPoints Player::getBottomCPs() const {
    const eng::Rect box = getBoundingBox();
    return pointsAlong(eng::Vec2(box.getMinX(), box.getMinY()), eng::Vec2(box.getMaxX(), box.getMinY()), true);
}

Player::ContactPoints Player::getTopCPs() const {
    const eng::Rect box = getBoundingBox();
    return pointsAlong(eng::Vec2(box.getMinX(), box.getMaxY()), eng::Vec2(box.getMaxX(), box.getMaxY()), false);
}

Player::ContactPoints Player::getLeftCPs() const {
    const eng::Rect box = getBoundingBox();
    return pointsAlong(eng::Vec2(box.getMinX(), box.getMaxY()), eng::Vec2(box.getMinX(), box.getMinY()), false);
}

Player::ContactPoints Player::getRightCPs() const {
    const eng::Rect box = getBoundingBox();
    return pointsAlong(eng::Vec2(box.getMaxX(), box.getMaxY()), eng::Vec2(box.getMaxX(), box.getMinY()), false);
}
