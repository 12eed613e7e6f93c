#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace eng {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    // What a node's position, clockwise rotation in degrees, scale and anchor
    // (in points) make: translate(position) * rotate * scale * translate(-anchor).
    // Nodes and the plain stage simulation place things with the same floats.
    static AffineTransform placing(Vec2 position, float rotation, float scaleX, float scaleY, Vec2 anchorInPoints);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `first`: result(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform inverted() const;
    // The axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

} // namespace eng
