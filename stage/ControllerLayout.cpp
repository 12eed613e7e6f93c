/*
 * Works out where the three touch strips and their arrows go, then places the nodes there.
 * forSettings turns the two setting numbers into a scale and an inset, at does the arithmetic
 * without touching a node, and apply copies the result onto the nodes.
 */
#include "stage/ControllerLayout.h"

float ControllerLayout::scaleFor(int controllerSize) {
    switch (controllerSize) {
    case 2: return 1.25f;
    case 3: return 1.5f;
    case 4: return 0.8f;
    case 5: return 0.6f;
    // Size 1 and unknown numbers get the normal scale. The numbers do not run in order of size: 3
    // is the largest and 5 the smallest.
    default: return 1.0f;
    }
}

float ControllerLayout::insetFor(int controllerPos) {
    switch (controllerPos) {
    case 2: return 100.0f;
    case 3: return 200.0f;
    case 4: return 300.0f;
    // Unknown positions put the strips flush with the screen edges.
    default: return 0.0f;
    }
}

ControllerLayout ControllerLayout::forSettings(int controllerSize, int controllerPos, eng::Vec2 visibleOrigin,
                                               eng::Size visibleSize) {
    return at(scaleFor(controllerSize), insetFor(controllerPos), kJumpTopMargin, visibleOrigin, visibleSize);
}

ControllerLayout ControllerLayout::at(float s, float d, float jumpTopMargin, eng::Vec2 visibleOrigin,
                                      eng::Size visibleSize) {
    const float ox = visibleOrigin.x;
    const float oy = visibleOrigin.y;
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    const float halfStrip = kStripWidth / 2 * s;

    ControllerLayout layout;
    layout.scale = s;
    layout.inset = d;
    layout.leftStripPosition = eng::Vec2(ox + d, oy);
    // Starts exactly where the left strip ends, so the two touch at any scale.
    layout.rightStripPosition = eng::Vec2(ox + kStripWidth * s + d, oy);
    // This is the strip's right edge, so a larger inset moves it left, towards the middle.
    layout.jumpStripPosition = eng::Vec2(ox + w - d, oy);
    layout.runStripSize = eng::Size(kStripWidth * s, h);
    // The top margin is not scaled with the strip.
    layout.jumpStripSize = eng::Size(kStripWidth * s, h - jumpTopMargin);
    layout.leftArrowPosition = layout.leftStripPosition + eng::Vec2(halfStrip, halfStrip);
    layout.rightArrowPosition = layout.rightStripPosition + eng::Vec2(halfStrip, halfStrip);
    layout.jumpArrowPosition = eng::Vec2(ox + w - halfStrip - d, oy + halfStrip);
    return layout;
}

void ControllerLayout::apply(eng::Node& leftStrip, eng::Node& rightStrip, eng::Node& jumpStrip,
                             eng::Node& leftArrow, eng::Node& rightArrow, eng::Node& jumpArrow) const {
    stretch(leftStrip, eng::Vec2(0, 0), leftStripPosition, runStripSize);
    stretch(rightStrip, eng::Vec2(0, 0), rightStripPosition, runStripSize);
    // The anchor is the bottom right corner because jumpStripPosition holds the right edge; the
    // two must change together.
    stretch(jumpStrip, eng::Vec2(1, 0), jumpStripPosition, jumpStripSize);
    leftArrow.setPosition(leftArrowPosition);
    rightArrow.setPosition(rightArrowPosition);
    jumpArrow.setPosition(jumpArrowPosition);
    leftArrow.setScale(scale);
    rightArrow.setScale(scale);
    jumpArrow.setScale(scale);
}

// The strips are meant to be made of a one-pixel picture scaled to strip
// size; dividing by the picture's size keeps them right for any picture.
void ControllerLayout::stretch(eng::Node& strip, eng::Vec2 anchor, eng::Vec2 position, eng::Size size) {
    const eng::Size& picture = strip.getContentSize();
    strip.setAnchorPoint(anchor);
    strip.setPosition(position);
    // A picture 4 wide on a strip 200 wide gets scale 50. A picture of zero width would divide by
    // zero, so the strip width itself is used.
    strip.setScaleX(picture.width > 0 ? size.width / picture.width : size.width);
    strip.setScaleY(picture.height > 0 ? size.height / picture.height : size.height);
}
