/*
 * Pins down the edge rules of `Rect`: a border belongs to its rectangle for both intersection and
 * containment, and a union reaches from the lowest to the highest edges of its two inputs.
 */
#include <gtest/gtest.h>

#include "engine/core/Rect.h"

using eng::Rect;
using eng::Vec2;

namespace {

struct IntersectCase {
    const char* what;
    Rect other;
    bool intersects;
};

TEST(RectTest, IntersectionCountsSharedEdgesAndCorners) {
    const Rect base(0, 0, 10, 10);
    const IntersectCase cases[] = {
        {"overlapping", Rect(5, 5, 10, 10), true},
        {"inside", Rect(2, 2, 2, 2), true},
        {"sharing the right edge", Rect(10, 0, 5, 10), true},
        {"sharing the top edge", Rect(0, 10, 10, 5), true},
        {"touching at a corner", Rect(10, 10, 5, 5), true},
        {"just right of it", Rect(10.01f, 0, 5, 10), false},
        {"just below it", Rect(0, -5.01f, 10, 5), false},
        {"far away", Rect(100, 100, 1, 1), false},
    };
    for (const IntersectCase& c : cases) {
        // Each pair is asked both ways round, since an edge test written with one strict
        // comparison could pass in one direction and fail in the other.
        EXPECT_EQ(base.intersectsRect(c.other), c.intersects) << c.what;
        EXPECT_EQ(c.other.intersectsRect(base), c.intersects) << c.what << " (swapped)";
    }
}

TEST(RectTest, ContainsPointsOnTheBorder) {
    // Spans x 0 to 10 and y 0 to 20, both ends included, so (10, 20) is inside and 10.001 is not.
    const Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.containsPoint(Vec2(5, 5)));
    EXPECT_TRUE(r.containsPoint(Vec2(0, 0)));
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    EXPECT_TRUE(r.containsPoint(Vec2(10, 7)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.001f, 7)));
    EXPECT_FALSE(r.containsPoint(Vec2(5, -0.001f)));
}

TEST(RectTest, UnionIsTheSmallestRectangleHoldingBoth) {
    // Left is min(0, 20) = 0, bottom min(0, -5) = -5, right max(10, 25) = 25 and top max(10, 0) =
    // 10, hence a width of 25 and a height of 15. In the second case the inner rectangle adds
    // nothing.
    EXPECT_EQ(Rect(0, 0, 10, 10).unionWithRect(Rect(20, -5, 5, 5)), Rect(0, -5, 25, 15));
    EXPECT_EQ(Rect(0, 0, 10, 10).unionWithRect(Rect(2, 2, 2, 2)), Rect(0, 0, 10, 10));
}

} // namespace
