#pragma once

#include "engine/core/Vec2.h"

// The visible rectangle in design units, as every menu lays itself out from
// it: origin (bottom-left), width, height and centre.
struct VisibleArea {
    eng::Vec2 origin;
    float width = 0.0f;
    float height = 0.0f;

    // The director's visible rectangle now.
    static VisibleArea current();

    eng::Vec2 centre() const { return origin + eng::Vec2(width / 2, height / 2); }
    float bottom() const { return origin.y; }
    float top() const { return origin.y + height; }
    float left() const { return origin.x; }
    float right() const { return origin.x + width; }
};
