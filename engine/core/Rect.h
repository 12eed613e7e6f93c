#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

// An axis-aligned rectangle: origin at its lower-left corner (y up).
// Edge rules: rectangles that only share an edge intersect; a point on the
// border is contained.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    bool intersectsRect(const Rect& other) const;
    bool containsPoint(Vec2 point) const;
    Rect unionWithRect(const Rect& other) const;
};

} // namespace eng
