#include <gtest/gtest.h>

#include <cmath>

#include "MenuTestSupport.h"
#include "engine/widgets/ScrollView.h"

using eng::ScrollView;
using eng::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The character select's row: a full-screen view over 50 pages of 150 units,
// scrolling horizontally, allowed offsets 0 down to -7350.
class ScrollViewTest : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override {
        view = ScrollView::create(eng::Size(2272, 1280));
        view->setContentSize(eng::Size(2272 + 7350, 1280));
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setPagingEnabled(true);
        view->setPageSize(eng::Size(150, 0));
        view->setOnSettled([this](ScrollView*) { ++settledCount; });
        scene->addChild(view);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kFrame);
    }
    float offsetX() const { return view->getContentOffset().x; }

    eng::RefPtr<ScrollView> view;
    int settledCount = 0;
};

} // namespace

TEST_F(ScrollViewTest, GlidesWithTheLastDragStepShrinkingEachFrameThenPages) {
    down(0, 1000, 500);
    move(0, 990, 520); // vertical motion is ignored: the row scrolls sideways only
    move(0, 970, 480);
    up(0, 970, 480);
    EXPECT_FLOAT_EQ(offsetX(), -30.0f);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.0f);

    // Each glide frame moves by the previous step times 0.825, starting from
    // the last drag step (-20), until the step is at most 1 unit.
    float expected = -30.0f;
    float step = -20.0f;
    int glideFrames = 0;
    while (std::fabs(step) > 1.0f) {
        step *= 0.825f;
        expected += step;
        frames(1);
        ++glideFrames;
        ASSERT_NEAR(offsetX(), expected, 1e-3) << "glide frame " << glideFrames;
    }
    EXPECT_EQ(glideFrames, 16);
    EXPECT_EQ(settledCount, 0);

    // Resting at about -119.9, the nearest page is -150, reached in 0.095 s
    // (the sixth frame), with one settled call.
    frames(5);
    EXPECT_GT(offsetX(), -150.0f);
    EXPECT_EQ(settledCount, 0);
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), -150.0f);
    EXPECT_EQ(settledCount, 1);
    EXPECT_EQ(view->getCurrentPage(), 1);
    frames(10);
    EXPECT_FLOAT_EQ(offsetX(), -150.0f);
    EXPECT_EQ(settledCount, 1);
}

TEST_F(ScrollViewTest, RestingPlacesRoundHalvesAwayFromZeroAndClamp) {
    struct Case {
        float offset;
        float rest;
    };
    const Case cases[] = {
        {0, 0},          {-74.9f, 0},       {-75, -150},     {-150, -150},    {-224.9f, -150},
        {-225, -300},    {-1050, -1050},    {75, 0},         {400, 0},        {-7350, -7350},
        {-7424, -7350},  {-7425, -7350},    {-9000, -7350},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(view->restingOffsetFor(Vec2(c.offset, 0)).x, c.rest) << c.offset;
    }
    // The axis the view does not scroll is left alone.
    EXPECT_FLOAT_EQ(view->restingOffsetFor(Vec2(-75, 33)).y, 33.0f);

    // Without paging only the clamp applies; on a vertical axis with page
    // height 0 likewise.
    view->setPagingEnabled(false);
    EXPECT_FLOAT_EQ(view->restingOffsetFor(Vec2(-75, 0)).x, -75.0f);
    EXPECT_FLOAT_EQ(view->restingOffsetFor(Vec2(-8000, 0)).x, -7350.0f);
    view->setPagingEnabled(true);
    view->setDirection(ScrollView::Direction::Both);
    view->setContentSize(eng::Size(2272 + 7350, 1280 + 500));
    EXPECT_EQ(view->restingOffsetFor(Vec2(-75, -33)), Vec2(-150, -33));
    EXPECT_EQ(view->restingOffsetFor(Vec2(-75, 50)), Vec2(-150, 0));
}

TEST_F(ScrollViewTest, AGlidePastAnEndStopsAtOnceAndComesBack) {
    down(0, 500, 500);
    move(0, 580, 500);
    move(0, 600, 500); // 100 units past the start, last step +20
    up(0, 600, 500);
    frames(1);
    EXPECT_FLOAT_EQ(offsetX(), 116.5f); // one glide step, then no more
    frames(1);
    EXPECT_LT(offsetX(), 116.5f);
    frames(5);
    EXPECT_FLOAT_EQ(offsetX(), 0.0f);
    EXPECT_EQ(settledCount, 1);
}

TEST_F(ScrollViewTest, ATouchThatDoesNotMoveRelocatesNothing) {
    view->setContentOffset(Vec2(-80, 0));
    down(0, 500, 500);
    move(0, 500, 500);
    up(0, 500, 500);
    frames(20);
    EXPECT_FLOAT_EQ(offsetX(), -80.0f);
    EXPECT_EQ(settledCount, 0);
}

TEST_F(ScrollViewTest, AFingerCatchesGlidingContent) {
    down(0, 1000, 500);
    move(0, 900, 500);
    up(0, 900, 500);
    frames(3);
    const float caught = offsetX();
    down(1, 500, 500);
    frames(10);
    EXPECT_FLOAT_EQ(offsetX(), caught);
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(view->isMoving());
    up(1, 500, 500);
}

TEST_F(ScrollViewTest, WithTouchOffTheRowCannotBeDragged) {
    view->setContentOffset(Vec2(-300, 0));
    view->setTouchEnabled(false);
    down(0, 1000, 500);
    move(0, 500, 500);
    up(0, 500, 500);
    frames(20);
    EXPECT_FLOAT_EQ(offsetX(), -300.0f);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotTaken) {
    view->setViewSize(eng::Size(1000, 400));
    view->setPosition(100, 100);
    down(0, 50, 50);
    EXPECT_FALSE(view->isDragging());
    up(0, 50, 50);
    down(1, 1100, 500);
    EXPECT_TRUE(view->isDragging());
    up(1, 1100, 500);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesAfterAShortMove) {
    view->setContentOffset(Vec2(-1050, 0), true);
    frames(4);
    EXPECT_GT(offsetX(), -1050.0f);
    EXPECT_LT(offsetX(), 0.0f);
    frames(6);
    EXPECT_FLOAT_EQ(offsetX(), -1050.0f);
    EXPECT_EQ(view->getCurrentPage(), 7);
    EXPECT_EQ(settledCount, 1);

    // A direct offset is taken as given, without paging or clamping.
    view->setContentOffset(Vec2(-20000, 0));
    EXPECT_FLOAT_EQ(offsetX(), -20000.0f);
}
