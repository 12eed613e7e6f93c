#pragma once

#include "engine/core/Node.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

// Where the on-screen controls go for the stored controller size and
// position settings: two run strips at the bottom-left, a jump strip at the
// right edge, and an arrow over the lower end of each. The stage and the
// control options preview both lay out their controls with this, so the two
// always agree.
class ControllerLayout final {
public:
    static constexpr float kStripWidth = 256.0f;
    // Room left above the jump strip for the exit button.
    static constexpr float kJumpTopMargin = 145.0f;
    // The first, never-shown pass of the stage leaves this much instead.
    static constexpr float kFirstPassJumpTopMargin = 138.0f;

    // Scale of strips and arrows: 1, 1.25, 1.5, 0.8, 0.6 for settings 1..5, else 1.
    static float scaleFor(int controllerSize);
    // Inset from the side edges: 0, 100, 200, 300 for settings 1..4, else 0.
    static float insetFor(int controllerPos);

    // The layout for the two settings over the visible rectangle.
    static ControllerLayout forSettings(int controllerSize, int controllerPos, eng::Vec2 visibleOrigin,
                                        eng::Size visibleSize);
    // The layout at scale s and inset d, the jump strip `jumpTopMargin` short of the top.
    static ControllerLayout at(float s, float d, float jumpTopMargin, eng::Vec2 visibleOrigin,
                               eng::Size visibleSize);

    // Places the three strips (anchor, position, stretched to strip size,
    // whatever their picture's size) and the three arrows (position, scale).
    void apply(eng::Node& leftStrip, eng::Node& rightStrip, eng::Node& jumpStrip, eng::Node& leftArrow,
               eng::Node& rightArrow, eng::Node& jumpArrow) const;

    float scale = 1.0f;
    float inset = 0.0f;
    // Strips: bottom-left corner of the run strips, bottom-right of the jump strip.
    eng::Vec2 leftStripPosition;
    eng::Vec2 rightStripPosition;
    eng::Vec2 jumpStripPosition;
    eng::Size runStripSize;
    eng::Size jumpStripSize;
    // Arrow centres.
    eng::Vec2 leftArrowPosition;
    eng::Vec2 rightArrowPosition;
    eng::Vec2 jumpArrowPosition;

private:
    static void stretch(eng::Node& strip, eng::Vec2 anchor, eng::Vec2 position, eng::Size size);
};
