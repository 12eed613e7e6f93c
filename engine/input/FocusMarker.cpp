/*
 * Draws a wash with three nested bands around a box and pulses the node's opacity. A new box
 * passed to frame triggers a full redraw, while the pulse is an action started on entering and
 * does not depend on the geometry.
 */
#include "engine/input/FocusMarker.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

namespace eng {

namespace {

constexpr Color4B kLine(255, 255, 255, 240);
// Dark on both sides of the white line, so it reads on light and dark ground
// alike, whatever the colour behind.
constexpr Color4B kEdge(0, 0, 0, 205);
constexpr Color4B kWash(255, 255, 255, 45);
constexpr int kPulseTag = 0x4f43;

} // namespace

RefPtr<FocusMarker> FocusMarker::create() {
    return eng::create<FocusMarker>();
}

bool FocusMarker::init() {
    return DrawNode::init();
}

void FocusMarker::frame(const Rect& box) {
    // An unchanged box keeps the existing geometry. As box_ starts out empty at the origin,
    // framing exactly that box first draws nothing.
    if (box == box_) {
        return;
    }
    box_ = box;
    redraw();
}

void FocusMarker::redraw() {
    clear();
    // For a box spanning x 0..100 the padded rectangle spans -18..118, the white line reaches out
    // to -28..128 and the outer dark band to -34..134.
    const Rect inner(box_.origin - Vec2(kPadding, kPadding),
                     Size(box_.size.width + 2 * kPadding, box_.size.height + 2 * kPadding));
    drawSolidRect(inner.origin, Vec2(inner.getMaxX(), inner.getMaxY()), kWash);
    // drawRing paints outside its rectangle, so this one is shrunk by the band's width first; the
    // dark band then ends where the white line begins.
    const Rect innerEdge(inner.origin + Vec2(kEdgeWidth, kEdgeWidth),
                         Size(inner.size.width - 2 * kEdgeWidth, inner.size.height - 2 * kEdgeWidth));
    drawRing(innerEdge, kEdgeWidth, kEdge);
    drawRing(inner, kLineWidth, kLine);
    const Rect outer(inner.origin - Vec2(kLineWidth, kLineWidth),
                     Size(inner.size.width + 2 * kLineWidth, inner.size.height + 2 * kLineWidth));
    drawRing(outer, kEdgeWidth, kEdge);
}

// Four bars rather than segments, so the corners close squarely.
void FocusMarker::drawRing(const Rect& inside, float width, Color4B color) {
    const float left = inside.getMinX();
    const float right = inside.getMaxX();
    const float bottom = inside.getMinY();
    const float top = inside.getMaxY();
    // The top and bottom bars take the corners and the side bars fit between them. An overlap
    // would show, because the colours are translucent.
    drawSolidRect(Vec2(left - width, top), Vec2(right + width, top + width), color);
    drawSolidRect(Vec2(left - width, bottom - width), Vec2(right + width, bottom), color);
    drawSolidRect(Vec2(left - width, bottom), Vec2(left, top), color);
    drawSolidRect(Vec2(right, bottom), Vec2(right + width, top), color);
}

// Started on entering, not at creation: removal with clean-up stops actions.
void FocusMarker::onEnter() {
    DrawNode::onEnter();
    startPulse();
}

void FocusMarker::startPulse() {
    // The tag finds a pulse that is still attached, so entering again does not stack a second one.
    if (getActionByTag(kPulseTag) != nullptr) {
        return;
    }
    // One cycle lasts 0.9 seconds: down to 170, two thirds of full opacity, then back up to 255.
    RefPtr<RepeatForever> pulse = RepeatForever::create(
        Sequence::create({FadeTo::create(kPulseHalf, kDimmest), FadeTo::create(kPulseHalf, 255)}));
    pulse->setTag(kPulseTag);
    runAction(pulse);
}

} // namespace eng
