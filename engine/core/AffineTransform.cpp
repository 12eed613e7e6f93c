/*
 * Builds, combines and inverts 2D transforms, and finds the box around a transformed rectangle.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

AffineTransform AffineTransform::placing(Vec2 position, float rotation, float scaleX, float scaleY,
                                         Vec2 anchorInPoints) {
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = rotation == 0.0f ? 1.0f : std::cos(radians);
    const float sine = rotation == 0.0f ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX;
    // The minus sign here makes positive angles clockwise with y pointing up: at 90 degrees and
    // scale 1, (1, 0) goes to about (0, -1).
    t.b = -sine * scaleX;
    t.c = sine * scaleY;
    t.d = cosine * scaleY;
    // Solves for the offset that puts the anchor exactly on position, so rotation and scale pivot
    // around it.
    t.tx = position.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = position.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    AffineTransform r;
    r.a = a * f.a + c * f.b;
    r.b = b * f.a + d * f.b;
    r.c = a * f.c + c * f.d;
    r.d = b * f.c + d * f.d;
    // The first transform's offset passes through this one's rotation and scale before this one's
    // own offset is added.
    r.tx = a * f.tx + c * f.ty + tx;
    r.ty = b * f.tx + d * f.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A zero scale on either axis flattens the plane and has no inverse; the caller gets identity,
    // with no other sign of it.
    if (det == 0.0f) {
        return identity();
    }
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset in the inverse's own scale: for scale 2 and tx 10 this is -5, so 12 maps
    // back to 6 - 5 = 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // Under rotation any corner can become an extreme, so all four are transformed.
    const Vec2 corners[4] = {
        apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
        apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace eng
