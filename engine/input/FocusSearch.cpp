/*
 * Chooses one rectangle from a list by a single scan, judged by direction, reading order or
 * distance to a point. Each scan starts at -1 and replaces its best only with a strictly better
 * candidate, so ties go to the earlier index and an empty list gives -1. The directional search
 * can also return -1 for a filled list, when nothing lies beyond the focus.
 */
#include "engine/input/FocusSearch.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Below this a candidate counts as level with the focus, not beyond it.
constexpr float kBeyondTolerance = 1.0f;
constexpr float kGapWeight = 2.0f;
constexpr float kOffCentreWeight = 0.5f;

// The empty space between two ranges on one axis; 0 when they overlap.
float gapBetween(float minA, float maxA, float minB, float maxB) {
    // Ranges 0..10 and 14..20 give 4; when they overlap, neither difference is positive and the 0
    // wins.
    return std::max({0.0f, minB - maxA, minA - maxB});
}

// Measured on the axis across the movement: vertically for left and right, horizontally for up and
// down.
float sidewaysGap(const Rect& a, const Rect& b, NavDirection direction) {
    if (isHorizontal(direction)) {
        return gapBetween(a.getMinY(), a.getMaxY(), b.getMinY(), b.getMaxY());
    }
    return gapBetween(a.getMinX(), a.getMaxX(), b.getMinX(), b.getMaxX());
}

bool comesFirstInReading(const Rect& a, const Rect& b) {
    // The smaller item sets the tolerance: heights 40 and 60 give 20, so centres 15 apart
    // vertically are ordered left to right, and centres 25 apart by height, the higher first.
    const float rowTolerance = 0.5f * std::min(a.size.height, b.size.height);
    const float dy = a.getMidY() - b.getMidY();
    if (std::fabs(dy) > rowTolerance) {
        return dy > 0;
    }
    return a.getMidX() < b.getMidX();
}

} // namespace

int FocusSearch::nearestInDirection(const Rect& from, NavDirection direction, const std::vector<Rect>& candidates) {
    const Vec2 unit = unitVector(direction);
    const Vec2 start = centreOf(from);
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 delta = centreOf(candidates[i]) - start;
        // The signed distance along the direction. It is 0 for the focused rectangle itself, so
        // that one is skipped if it is in the list.
        const float along = delta.x * unit.x + delta.y * unit.y;
        if (along <= kBeyondTolerance) {
            continue;
        }
        const float offCentre = std::fabs(delta.x * unit.y - delta.y * unit.x);
        // Moving right, an item 200 ahead in the same row scores 200. One 100 ahead but 80 off
        // centre with a sideways gap of 40 scores 100 + 80 + 40 = 220 and loses.
        const float score =
            along + kGapWeight * sidewaysGap(from, candidates[i], direction) + kOffCentreWeight * offCentre;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

int FocusSearch::firstInReadingOrder(const std::vector<Rect>& candidates) {
    int best = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (best < 0 || comesFirstInReading(candidates[i], candidates[static_cast<std::size_t>(best)])) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

int FocusSearch::nearestTo(Vec2 point, const std::vector<Rect>& candidates) {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float distance = centreOf(candidates[i]).distance(point);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace eng
