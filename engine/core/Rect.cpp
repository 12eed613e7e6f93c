/*
 * Edge comparisons and the bounding union for axis-aligned rectangles, worked from the minimum and
 * maximum edges rather than from origin and size.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace eng {

bool Rect::intersectsRect(const Rect& other) const {
    // Strict comparisons make touching count as overlap: x ranges 0..10 and 10..20 test 10 < 10,
    // which is false.
    const bool strictlyApart = getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
                               getMaxY() < other.getMinY() || other.getMaxY() < getMinY();
    return !strictlyApart;
}

bool Rect::containsPoint(Vec2 point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

Rect Rect::unionWithRect(const Rect& other) const {
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace eng
