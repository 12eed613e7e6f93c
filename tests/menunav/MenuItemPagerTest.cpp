/*
 * Checks the focus stop that lets keys turn a paged scroll view. Keys go through the dispatcher to
 * the navigator, which offers them to the focused pager; sideways keys move the view a page, and
 * keys across it move the focus on. The view moves over several frames, so a test has to step the
 * director before it reads the resting offset.
 */
#include "engine/widgets/MenuItemPager.h"

#include <gtest/gtest.h>

#include "engine/input/KeyDispatcher.h"
#include "engine/widgets/Menu.h"
#include "engine/input/MenuNavigator.h"
#include "tests/menu/MenuTestSupport.h"

using eng::KeyCode;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A row of five 150-unit pages (offsets 0 down to -600) with its focus stop
// over the frame, a button below it, and the menu drawn over the row as on
// the character select.
class MenuItemPagerTest : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override {
        view = eng::ScrollView::create(eng::Size(2272, 1280));
        view->setContentSize(eng::Size(2272 + 600, 1280));
        view->setDirection(eng::ScrollView::Direction::Horizontal);
        view->setPagingEnabled(true);
        view->setPageSize(eng::Size(150, 0));
        scene->addChild(view, 1);

        auto menu = eng::Menu::create();
        scene->addChild(menu, 2);
        pager = eng::MenuItemPager::create(view, eng::Size(200, 200));
        pager->setPosition(1136, 350);
        menu->addChild(pager);
        below = eng::MenuItem::create();
        below->setContentSize(eng::Size(200, 100));
        below->setPosition(1136, 100);
        menu->addChild(below);

        navigator = eng::MenuNavigator::create();
        scene->addChild(navigator, 3);
        // Focused directly, so that a test's first key already turns the row instead of merely
        // showing the focus.
        navigator->focus(pager.get());
    }

    void hit(KeyCode key) {
        keys.keyPressed(scene.get(), key);
        keys.keyReleased(key);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kFrame);
    }
    // The cast drops the part frame, and two more frames make up for it: a move of 0.095 s is 5.7
    // frames, cut to 5, so 7 are run.
    static void settle() { frames(static_cast<int>(eng::ScrollView::kRelocateDuration / kFrame) + 2); }
    float offsetX() const { return view->getContentOffset().x; }

    eng::RefPtr<eng::ScrollView> view;
    eng::RefPtr<eng::MenuItemPager> pager;
    eng::RefPtr<eng::MenuItem> below;
    eng::RefPtr<eng::MenuNavigator> navigator;
    eng::KeyDispatcher keys;
};

TEST_F(MenuItemPagerTest, SidewaysKeysTurnOnePageAsADragSettlesAndStopAtTheEnds) {
    hit(KeyCode::ArrowRight);
    frames(3);
    EXPECT_LT(offsetX(), 0.0f);
    EXPECT_GT(offsetX(), -150.0f) << "it glides there over the relocation time";
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -150.0f);
    EXPECT_EQ(navigator->getFocusedItem(), pager.get()) << "the row used the key; the focus stays";

    hit(KeyCode::DPadRight);
    // From -150 the first press aims at -300. Were the second counted from the present offset, the
    // row would stop short of -450.
    hit(KeyCode::DPadRight);  // before the first move is over: counts from where it is going
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -450.0f);

    // Three pages on from -450 would be -900, so the end at -600 has to hold.
    for (int i = 0; i < 3; ++i) hit(KeyCode::ArrowRight);
    settle();
    EXPECT_FLOAT_EQ(offsetX(), -600.0f);
    // Four presses lead from -600 back to 0; the other two push against the start.
    for (int i = 0; i < 6; ++i) {
        hit(KeyCode::ArrowLeft);
        settle();
    }
    EXPECT_FLOAT_EQ(offsetX(), 0.0f);
    EXPECT_EQ(navigator->getFocusedItem(), pager.get());

    hit(KeyCode::ArrowDown);
    EXPECT_EQ(navigator->getFocusedItem(), below.get()) << "keys across the row move the focus on";
    hit(KeyCode::ArrowUp);
    EXPECT_EQ(navigator->getFocusedItem(), pager.get());
}

// The menu lies over the row, so the touch meets the pager first. It has to reach the view
// beneath, and the 30 units moved left show up as the offset.
TEST_F(MenuItemPagerTest, TouchesOnTheFocusStopStillDragTheRow) {
    down(1, 1136, 350);
    move(1, 1106, 350);
    EXPECT_TRUE(view->isDragging());
    EXPECT_FLOAT_EQ(offsetX(), -30.0f);
    EXPECT_FALSE(pager->isSelected());
    up(1, 1106, 350);
}

} // namespace
