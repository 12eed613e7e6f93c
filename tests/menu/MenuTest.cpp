/*
 * Plays finger gestures against menus in a scene and compares the journal the items write: "A+"
 * when A is selected, "A-" when it is unselected, "A!" when it is activated. A menu follows one
 * finger from its down to its up or cancel, moving the selection to whichever item lies below, and
 * a lift unselects before it activates. Further tests cover several menus and fingers, changes to
 * a menu in the middle of a touch, and hit boxes under transforms. The closing tests use single
 * menu items without any touch.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "../text/SystemFont.h"
#include "engine/core/Log.h"
#include "engine/widgets/MenuItemLabel.h"
#include "engine/widgets/MenuItemSprite.h"

using eng::Menu;
using eng::MenuItem;
using eng::Rect;
using eng::RefPtr;

namespace {

// One row of a gesture table: the name labels a failure, the steps are replayed in order, and the
// expected text is the whole journal afterwards.
struct Gesture {
    const char* name;
    std::vector<std::pair<char, eng::Vec2>> steps; // 'd'own, 'm'ove, 'u'p, 'c'ancel
    const char* expected;
};

// Items A (0..100) and B (100..200) side by side, C (300..400) disabled, all
// 100 high at the bottom of one menu.
class MenuTest : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override {
        menu = Menu::create();
        // The rectangle is x, y, width, height. A ends at 100 where B begins, and x from 200 to
        // 300 stays empty, which the gestures use as a gap.
        a = eng::create<JournalItem>("A", &journal, Rect(0, 0, 100, 100));
        b = eng::create<JournalItem>("B", &journal, Rect(100, 0, 100, 100));
        c = eng::create<JournalItem>("C", &journal, Rect(300, 0, 100, 100));
        c->setEnabled(false);
        menu->addChild(a);
        menu->addChild(b);
        menu->addChild(c);
        scene->addChild(menu);
    }

    // One finger (id 0) through the steps of a gesture.
    static void perform(const Gesture& g) {
        for (const auto& [kind, point] : g.steps) {
            if (kind == 'd') down(0, point.x, point.y);
            if (kind == 'm') move(0, point.x, point.y);
            if (kind == 'u') up(0, point.x, point.y);
            if (kind == 'c') cancel(0, point.x, point.y);
        }
    }

    std::vector<std::string> journal;
    RefPtr<Menu> menu;
    RefPtr<JournalItem> a, b, c;
};

} // namespace

TEST_F(MenuTest, SelectsUnselectsAndActivatesLikeAFinger) {
    // A lift activates only the item selected at that moment, and only if it is still under the
    // finger. In "lift reported back over the first item" B is selected when the lift comes at A,
    // so B is unselected and neither is activated. A down that hits no enabled item is not
    // followed at all, so sliding onto A or B later does nothing. At x = 100 both boxes match, and
    // B, added later, wins.
    const Gesture gestures[] = {
        {"tap", {{'d', {50, 50}}, {'u', {50, 50}}}, "A+ A- A!"},
        {"slide to the next item", {{'d', {50, 50}}, {'m', {150, 50}}, {'u', {150, 50}}}, "A+ A- B+ B- B!"},
        {"slide off into space", {{'d', {50, 50}}, {'m', {50, 500}}, {'u', {50, 500}}}, "A+ A-"},
        {"slide off and back", {{'d', {50, 50}}, {'m', {250, 50}}, {'m', {60, 40}}, {'u', {60, 40}}},
         "A+ A- A+ A- A!"},
        {"small moves on one item", {{'d', {10, 10}}, {'m', {20, 10}}, {'m', {90, 90}}, {'u', {90, 90}}},
         "A+ A- A!"},
        {"lift reported over another item", {{'d', {50, 50}}, {'u', {150, 50}}}, "A+ A-"},
        {"lift reported back over the first item", {{'d', {50, 50}}, {'m', {150, 50}}, {'u', {50, 50}}},
         "A+ A- B+ B-"},
        {"lift reported in space", {{'d', {50, 50}}, {'u', {50, 500}}}, "A+ A-"},
        {"cancel", {{'d', {50, 50}}, {'c', {50, 50}}}, "A+ A-"},
        {"slide onto a disabled item", {{'d', {150, 50}}, {'m', {350, 50}}, {'u', {350, 50}}}, "B+ B-"},
        {"down on a disabled item", {{'d', {350, 50}}, {'m', {150, 50}}, {'u', {150, 50}}}, ""},
        {"down in space", {{'d', {600, 600}}, {'m', {50, 50}}, {'u', {50, 50}}}, ""},
        {"shared edge goes to the topmost", {{'d', {100, 50}}, {'u', {100, 50}}}, "B+ B- B!"},
    };
    for (const Gesture& g : gestures) {
        journal.clear();
        perform(g);
        EXPECT_EQ(joined(journal), g.expected) << g.name;
        // No touch or selection may outlast its gesture, or it would change the result of the next
        // row.
        EXPECT_FALSE(menu->isTrackingTouch()) << g.name;
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << g.name;
    }
}

TEST_F(MenuTest, ATapOnlyItemActsOnlyForATouchThatBeganOnIt) {
    b->setTapOnly(true);
    // Sliding onto B still selects it, but the lift gives no "B!" because the touch began on A.
    // The start is remembered for the whole touch: leaving B and coming back activates it. Plain
    // items are not affected, so A can be activated by a touch that began on B.
    const Gesture gestures[] = {
        {"tap", {{'d', {150, 50}}, {'u', {150, 50}}}, "B+ B- B!"},
        {"slid on from another item and lifted", {{'d', {50, 50}}, {'m', {150, 50}}, {'u', {150, 50}}},
         "A+ A- B+ B-"},
        {"slid off and back", {{'d', {150, 50}}, {'m', {50, 50}}, {'m', {150, 50}}, {'u', {150, 50}}},
         "B+ B- A+ A- B+ B- B!"},
        {"slid off onto a plain item", {{'d', {150, 50}}, {'m', {50, 50}}, {'u', {50, 50}}}, "B+ B- A+ A- A!"},
        {"cancel", {{'d', {150, 50}}, {'c', {150, 50}}}, "B+ B-"},
    };
    for (const Gesture& g : gestures) {
        journal.clear();
        perform(g);
        EXPECT_EQ(joined(journal), g.expected) << g.name;
    }
}

TEST_F(MenuTest, ATouchOnNoUsableItemPassesToTheMenuBelow) {
    // A second menu on top whose only item, over A, is disabled: like the
    // control preview strip lying over a size button.
    auto cover = Menu::create();
    auto strip = eng::create<JournalItem>("S", &journal, Rect(0, 0, 100, 100));
    strip->setEnabled(false);
    cover->addChild(strip);
    // Order 10 puts the cover in front, so it is offered each touch before the fixture's menu.
    scene->addChild(cover, 10);

    down(0, 50, 50);
    up(0, 50, 50);
    EXPECT_EQ(joined(journal), "A+ A- A!");

    journal.clear();
    strip->setEnabled(true);
    down(0, 50, 50);
    up(0, 50, 50);
    EXPECT_EQ(joined(journal), "S+ S- S!");

    journal.clear();
    // The strip is enabled by now, so being hidden is alone the reason why the touch goes through
    // to A.
    strip->setVisible(false);
    down(0, 50, 50);
    up(0, 50, 50);
    EXPECT_EQ(joined(journal), "A+ A- A!");
}

TEST_F(MenuTest, TwoMenusFollowTwoFingersAndASecondFingerOnOneMenuIsIgnored) {
    // Left/right in `menu` (A, B), jump in a menu of its own (J).
    auto jumpMenu = Menu::create();
    // Spans x from 2000 to 2272, clear of A and B, so each finger reaches exactly one of the two
    // menus.
    auto j = eng::create<JournalItem>("J", &journal, Rect(2000, 0, 272, 1000));
    jumpMenu->addChild(j);
    scene->addChild(jumpMenu);

    down(0, 50, 50);     // run left
    down(1, 2100, 50);   // jump while running
    down(2, 150, 50);    // a third finger on the run menu: ignored
    move(0, 150, 50);    // slide from left onto right
    up(2, 150, 50);
    up(1, 2100, 50);
    up(0, 150, 50);
    // Finger 2 lifts over B while B is selected by finger 0, yet writes nothing; "B- B!" comes
    // only with finger 0's own lift. The jump finishes first because finger 1 is lifted earlier.
    EXPECT_EQ(joined(journal), "A+ J+ A- B+ J- J! B- B!");
}

TEST_F(MenuTest, ADisabledMenuTakesNoTouchAndLetsGoOfTheHeldItem) {
    down(0, 50, 50);
    menu->setEnabled(false);
    // The "A-" is written by the disabling itself, before any lift, so no item stays lit on a menu
    // that no longer listens.
    EXPECT_EQ(joined(journal), "A+ A-");
    up(0, 50, 50);
    down(1, 50, 50);
    up(1, 50, 50);
    EXPECT_EQ(joined(journal), "A+ A-");

    menu->setEnabled(true);
    // A new finger is taken at once, which shows that the menu no longer follows finger 0; a menu
    // still busy would ignore it.
    down(2, 150, 50);
    up(2, 150, 50);
    EXPECT_EQ(joined(journal), "A+ A- B+ B- B!");
}

TEST_F(MenuTest, HitTestsFollowScaleAnchorAndParentTransforms) {
    // The stage's touch strips are a 1 x 1 picture scaled up to strip size.
    auto strip = eng::create<JournalItem>("S", &journal, Rect(0, 0, 1, 1));
    // Anchored at its bottom right corner, the strip grows to the left: 2272 - 256 = 2016, so it
    // covers x from 2016 to 2272 and y from 0 to 1135. Points on the edge count as inside, one
    // unit further does not.
    strip->setAnchorPoint(eng::Vec2(1, 0));
    strip->setPosition(2272, 0);
    strip->setScaleX(256);
    strip->setScaleY(1135);
    auto hud = Menu::createWithItems({strip});
    scene->addChild(hud);
    EXPECT_TRUE(strip->isUnderWorldPoint(eng::Vec2(2016, 1135)));
    EXPECT_FALSE(strip->isUnderWorldPoint(eng::Vec2(2015, 500)));
    EXPECT_FALSE(strip->isUnderWorldPoint(eng::Vec2(2100, 1136)));

    // A moved and scaled menu moves its items' hit boxes with it.
    menu->setPosition(1000, 500);
    menu->setScale(2);
    // A's far corner (100, 100) lands at 1000 + 2 * 100 = 1200 and 500 + 2 * 100 = 700, so this
    // point is just inside. The place where A lay before the move no longer hits.
    EXPECT_TRUE(a->isUnderWorldPoint(eng::Vec2(1199, 699)));
    EXPECT_FALSE(a->isUnderWorldPoint(eng::Vec2(50, 50)));
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    Menu* raw = menu.get();
    // Captures a plain pointer because a counted one would keep the menu alive through its own
    // item, and the removal would not be the end of it.
    a->setCallback([raw](MenuItem*) { raw->removeFromParent(); });
    // Gives up the fixture's reference, so that the removal in the callback can destroy the menu
    // while it is still handling the lift.
    menu.reset();
    down(0, 50, 50);
    up(0, 50, 50);
    // No "A!" is expected with the callback replaced; that it ran shows in the scene having no
    // children left.
    EXPECT_EQ(joined(journal), "A+ A-");
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(MenuTest, AMenuThatLeavesTheSceneForgetsItsTouch) {
    down(0, 50, 50);
    menu->removeFromParent();
    up(0, 50, 50);
    // Unlike disabling, leaving the scene writes no "A-": the touch and the selection are dropped
    // without a call to the item.
    EXPECT_EQ(joined(journal), "A+");
    EXPECT_FALSE(menu->isTrackingTouch());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST(MenuItemSprite, ShowsTheImageForItsState) {
    auto normal = eng::Node::create();
    // Only the normal image gets a size, which the item must adopt as its own.
    normal->setContentSize(eng::Size(80, 40));
    auto pressed = eng::Node::create();
    auto off = eng::Node::create();
    auto item = eng::MenuItemSprite::create(normal, pressed, off);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), eng::Size(80, 40));
    // Lists each visible image, so two shown at once would give "np" or the like and fail, not
    // just a wrong one.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (pressed->isVisible() ? "p" : "") +
               (off->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "p");
    item->setEnabled(false);
    // The item is still selected here, so the disabled image takes precedence over the pressed
    // one.
    EXPECT_EQ(shown(), "d");
    item->setEnabled(true);
    item->unselected();
    EXPECT_EQ(shown(), "n");

    // Without a pressed or disabled image the normal one stands in.
    auto plain = eng::MenuItemSprite::create(eng::Node::create(), nullptr);
    plain->selected();
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    // The normal image is the one that cannot be left out: without it create returns null.
    EXPECT_FALSE(eng::MenuItemSprite::create(nullptr, pressed));
}

TEST(MenuItem, ADisabledItemRunsNoCallback) {
    int calls = 0;
    auto item = MenuItem::create([&](MenuItem*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    // The first activation counts, the one after disabling does not, even though it is called
    // directly and not through a touch.
    EXPECT_EQ(calls, 1);
}

TEST(MenuItemLabel, ShowsTheDisabledColourAndFollowsItsText) {
    REQUIRE_DEJAVU();
    auto label = eng::Label::createWithTTF("Back", dejaVuSans(), 96);
    ASSERT_TRUE(label);
    // Neither black nor white, so the check after enabling again proves that the label's own
    // colour was put back and not some default.
    label->setColor(eng::Color3B(255, 255, 155));
    auto item = eng::MenuItemLabel::create(label);
    ASSERT_TRUE(item);
    item->setDisabledColor(eng::Color3B(60, 60, 60));

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), eng::Color3B(60, 60, 60));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), eng::Color3B(255, 255, 155));

    // Kept before the text changes, as the measure for the longer text.
    const float shortWidth = item->getContentSize().width;
    EXPECT_GT(shortWidth, 0.0f);
    item->setString("Gallery View");
    EXPECT_GT(item->getContentSize().width, shortWidth);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());

    // Pressed text grows about its centre, the item's hit box stays put.
    item->selected();
    // The zoom is applied to the label inside the item, not to the item itself.
    EXPECT_FLOAT_EQ(label->getScale(), eng::MenuItemLabel::kSelectedZoom);
    item->unselected();
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
}
