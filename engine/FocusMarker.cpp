/*
 * Draws a translucent wash and a four-bar outline around a box, and pulses the opacity of the
 * whole node. frame() stores the box and redraw() rebuilds the drawing from it. onEnter() starts
 * the endless fade separately, so a new box does not restart the pulse.
 */
#include "engine/FocusMarker.h"

#include "engine/FadeTo.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"

namespace eng {

namespace {

constexpr Color4B kLine(255, 255, 255, 235);
constexpr Color4B kWash(255, 255, 255, 40);
constexpr int kPulseTag = 0x4f43;

} // namespace

RefPtr<FocusMarker> FocusMarker::create() {
    return eng::create<FocusMarker>();
}

bool FocusMarker::init() {
    return DrawNode::init();
}

void FocusMarker::frame(const Rect& box) {
    if (box == box_) {
        return;
    }
    box_ = box;
    redraw();
}

// Four bars rather than segments, so the corners close squarely.
void FocusMarker::redraw() {
    clear();
    const float left = box_.getMinX() - kPadding;
    const float right = box_.getMaxX() + kPadding;
    const float bottom = box_.getMinY() - kPadding;
    const float top = box_.getMaxY() + kPadding;
    const float w = kLineWidth;
    drawSolidRect(Vec2(left, bottom), Vec2(right, top), kWash);
    drawSolidRect(Vec2(left - w, top), Vec2(right + w, top + w), kLine);
    drawSolidRect(Vec2(left - w, bottom - w), Vec2(right + w, bottom), kLine);
    // The horizontal bars already cover the corners, so the side bars stop at bottom and top;
    // overlapping them would paint the translucent line colour twice.
    drawSolidRect(Vec2(left - w, bottom), Vec2(left, top), kLine);
    drawSolidRect(Vec2(right, bottom), Vec2(right + w, top), kLine);
}

// Started on entering, not at creation: removal with clean-up stops actions.
void FocusMarker::onEnter() {
    DrawNode::onEnter();
    startPulse();
}

void FocusMarker::startPulse() {
    // A pulse that is still there is found by its tag, so entering again does not stack a second
    // fade.
    if (getActionByTag(kPulseTag) != nullptr) {
        return;
    }
    RefPtr<RepeatForever> pulse = RepeatForever::create(
        Sequence::create({FadeTo::create(kPulseHalf, kDimmest), FadeTo::create(kPulseHalf, 255)}));
    pulse->setTag(kPulseTag);
    runAction(pulse);
}

} // namespace eng
