#pragma once

#include <vector>

#include "engine/input/NavDirection.h"
#include "engine/core/Rect.h"

namespace eng {

// Where the keyboard focus goes, worked out from the items' rectangles in
// world space. Each function returns an index into `candidates`, or -1.
class FocusSearch final {
public:
    // The nearest candidate whose centre lies beyond `from`'s centre in
    // `direction`. Distance along the direction counts once; being off to the
    // side counts more, so the focus keeps to its row or column when it can.
    static int nearestInDirection(const Rect& from, NavDirection direction, const std::vector<Rect>& candidates);
    // The first in reading order: the top row, then its leftmost. Centres
    // within half an item's height of each other are one row.
    static int firstInReadingOrder(const std::vector<Rect>& candidates);
    // The candidate whose centre is nearest to `point`.
    static int nearestTo(Vec2 point, const std::vector<Rect>& candidates);

    static Vec2 centreOf(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }
};

} // namespace eng
