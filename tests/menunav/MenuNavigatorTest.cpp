/*
 * Checks how keys move a focus among menu items and press them. Keys enter through the dispatcher
 * with the scene, the navigator takes those it uses, and the rest go on to listeners beneath it.
 * What the items experience lands in one shared journal, while focused() turns the navigator's
 * current item back into its letter. Changes to the items themselves, such as hiding one, are
 * picked up when a frame is stepped, so those tests run a frame before they look.
 */
#include "engine/input/MenuNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "engine/widgets/Menu.h"
#include "tests/menu/MenuTestSupport.h"

using eng::KeyCode;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 3 x 3 grid of 200 x 100 items, columns unevenly spaced so that "nearest"
// is never a tie:
//
//     A   B     C        y 900
//     D  (E)    F        y 600   E disabled
//     G  [H]    I        y 300   H hidden
//
// with x 300, 700, 1200 for the three columns (item centres).
class MenuNavigatorTest : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override {
        menu = eng::Menu::create();
        scene->addChild(menu);
        const char* names[3][3] = {{"A", "B", "C"}, {"D", "E", "F"}, {"G", "H", "I"}};
        const float xs[3] = {300, 700, 1200};
        const float ys[3] = {900, 600, 300};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // The tables hold centres, but the item is placed by its lower left corner, so
                // half the size is taken off: A, centred on 300, 900, gets the corner 200, 850.
                const eng::Rect box(xs[column] - 100, ys[row] - 50, 200, 100);
                auto item = eng::create<JournalItem>(names[row][column], &journal, box);
                menu->addChild(item);
                items[names[row][column]] = item.get();
            }
        }
        items["E"]->setEnabled(false);
        items["H"]->setVisible(false);
        navigator = eng::MenuNavigator::create();
        // Sits above the menu and beside it in the scene, and serves that menu without being told
        // of it.
        scene->addChild(navigator, 1);
    }

    // Press and release are separate so that a test can hold a key while something else happens.
    void press(KeyCode key) { keys.keyPressed(scene.get(), key); }
    void release(KeyCode key) { keys.keyReleased(key); }
    void hit(KeyCode key) {
        press(key);
        release(key);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kFrame);
    }
    static void tap(eng::MenuItem& item) {
        // The point 100, 50 is the middle of a 200 x 100 item in its own coordinates.
        const eng::Vec2 at = item.convertToWorldSpace(eng::Vec2(100, 50));
        down(1, at.x, at.y);
        up(1, at.x, at.y);
    }
    // Gives "none" without a focus and "?" for a focused item that is not in the map, so a stray
    // focus shows up in a failed comparison.
    std::string focused() const {
        for (const auto& [name, item] : items) {
            if (item == navigator->getFocusedItem()) return name;
        }
        return navigator->getFocusedItem() ? "?" : "none";
    }

    eng::RefPtr<eng::Menu> menu;
    // Plain pointers: the menu keeps the items alive, so an item removed from it must leave this
    // map too.
    std::map<std::string, eng::MenuItem*> items;
    std::vector<std::string> journal;
    eng::RefPtr<eng::MenuNavigator> navigator;
    eng::KeyDispatcher keys;
};

struct MoveCase {
    std::vector<KeyCode> presses;
    const char* focused;
};

TEST_F(MenuNavigatorTest, DirectionsMoveTheFocusToTheNearestItemThatWaySkippingDisabledAndHidden) {
    using K = KeyCode;
    const MoveCase cases[] = {
        {{K::ArrowDown}, "A"},  // the first press only shows the focus, on the top-left item
        {{K::DPadRight}, "A"},  // the d-pad alike
        {{K::ArrowRight, K::ArrowRight}, "B"},
        {{K::ArrowRight, K::ArrowRight, K::ArrowRight, K::ArrowRight}, "C"},  // stays at the edge
        {{K::ArrowDown, K::ArrowDown, K::ArrowDown, K::ArrowDown}, "G"},
        {{K::ArrowDown, K::ArrowDown, K::ArrowRight}, "F"},                // past the disabled E
        {{K::ArrowDown, K::ArrowDown, K::ArrowDown, K::ArrowRight}, "I"},  // past the hidden H
        {{K::DPadDown, K::DPadDown, K::DPadDown, K::DPadRight, K::DPadUp}, "F"},
        {{K::ArrowDown, K::ArrowRight, K::ArrowRight, K::ArrowLeft}, "B"},
        {{K::ArrowUp, K::ArrowLeft, K::ArrowUp}, "A"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case ending on " << c.focused);
        // Without this a case would start from the item where the one before ended, and its first
        // press would move the focus rather than show it.
        navigator->clearFocus();
        for (KeyCode key : c.presses) hit(key);
        EXPECT_EQ(focused(), c.focused);
    }
    EXPECT_TRUE(journal.empty()) << "moving the focus presses nothing: " << joined(journal);
}

TEST_F(MenuNavigatorTest, EnterPressesTheFocusedItemAsATapDoes) {
    hit(KeyCode::Enter);
    EXPECT_EQ(focused(), "A");
    EXPECT_TRUE(journal.empty()) << "the first Enter only shows the focus";

    hit(KeyCode::ArrowRight);
    press(KeyCode::Enter);
    EXPECT_EQ(joined(journal), "B+");
    // B stays pressed by Enter throughout, so neither the press nor the release of ButtonA may add
    // an entry.
    press(KeyCode::ButtonA);  // a second press key while one is held adds nothing
    release(KeyCode::ButtonA);
    release(KeyCode::Enter);
    const std::string byKey = joined(journal);
    EXPECT_EQ(byKey, "B+ B- B!");

    journal.clear();
    tap(*items["B"]);
    EXPECT_EQ(joined(journal), byKey) << "a tap goes the same way";

    journal.clear();
    press(KeyCode::ButtonA);
    // Below B the disabled E is passed over, and D, 400 units to the side, is nearer than F at
    // 500. B gets its "-" but no "!", as its callback must not run.
    hit(KeyCode::ArrowDown);  // moving off lets go, like a finger sliding off
    release(KeyCode::ButtonA);
    EXPECT_EQ(joined(journal), "B+ B-");
    EXPECT_EQ(focused(), "D");
}

TEST_F(MenuNavigatorTest, EscapeAndBRunTheBackActionAndOtherwisePassOn) {
    std::vector<std::string> beneath;
    // Lies beneath the navigator at -1 and records the keys that were passed on.
    scene->addChild(eng::KeyListener::create([&beneath](KeyCode key) {
                        beneath.push_back(eng::keyCodeName(key));
                        return true;
                    }),
                    -1);
    hit(KeyCode::Escape);
    EXPECT_EQ(joined(beneath), "Escape") << "no back action: the key is not taken";

    int backs = 0;
    navigator->setBackAction([&backs] { ++backs; });
    hit(KeyCode::Escape);
    hit(KeyCode::ButtonB);
    EXPECT_EQ(backs, 2);

    hit(KeyCode::ArrowDown);
    press(KeyCode::Enter);
    hit(KeyCode::Escape);
    release(KeyCode::Enter);
    // Two from before plus this one: Escape still goes back while Enter is held, and releasing
    // Enter afterwards does not run A's callback.
    EXPECT_EQ(backs, 3);
    EXPECT_EQ(joined(journal), "A+ A-") << "going back lets go of a held press";
    EXPECT_EQ(joined(beneath), "Escape") << "keys the navigator uses stay with it";
}

TEST_F(MenuNavigatorTest, AFocusedItemThatGoesAwayHandsTheFocusToTheNearestAndTheFrameFollows) {
    hit(KeyCode::ArrowDown);
    hit(KeyCode::ArrowRight);
    hit(KeyCode::ArrowRight);
    ASSERT_EQ(focused(), "C");
    frames(1);
    const eng::FocusMarker* marker = navigator->getMarker();
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->framedBox(), eng::Rect(1100, 850, 200, 100));

    items["C"]->setPosition(items["C"]->getPosition() + eng::Vec2(0, 40));
    frames(1);
    EXPECT_EQ(marker->framedBox(), eng::Rect(1100, 890, 200, 100)) << "the frame follows a moving item";

    // C's centre is now at 1200, 940. F is 340 units below it and B about 500 to the side, so F
    // takes over.
    items["C"]->setVisible(false);
    frames(1);
    EXPECT_EQ(focused(), "F");
    EXPECT_FALSE(items["C"]->isFocused());
    EXPECT_TRUE(items["F"]->isFocused());

    items["F"]->setEnabled(false);
    frames(1);
    EXPECT_EQ(focused(), "I");

    menu->removeChild(items["I"]);
    // The menu has let go of the item, so the pointer must not be used again.
    items.erase("I");
    frames(1);
    EXPECT_EQ(focused(), "B") << "the nearest of those left to where the focus was";

    // Disabling the menu rules out all its items at once, which leaves nothing to focus, and the
    // frame disappears.
    menu->setEnabled(false);
    frames(1);
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(marker->isVisible());
}

TEST_F(MenuNavigatorTest, ItemsOffScreenAndMenusOfAnotherNavigatorAreNotServed) {
    // The item is 200 wide, so it now spans -400 to -200.
    items["A"]->setPosition(-400, 850);  // wholly left of the screen
    auto box = eng::Node::create();
    scene->addChild(box, 2);
    auto boxMenu = eng::Menu::create();
    box->addChild(boxMenu);
    auto boxItem = eng::create<JournalItem>("X", &journal, eng::Rect(200, 1000, 200, 100));
    boxMenu->addChild(boxItem);
    // With a navigator of its own, the box keeps X from the outer one, although X is visible and
    // on the screen.
    box->addChild(eng::MenuNavigator::create());

    std::vector<eng::MenuItem*> served = navigator->focusableItems();
    // Nine items less A off the screen, E disabled and H hidden.
    EXPECT_EQ(served.size(), 6u);  // B C D F G I
    EXPECT_EQ(std::count(served.begin(), served.end(), items["A"]), 0);
    EXPECT_EQ(std::count(served.begin(), served.end(), boxItem.get()), 0);
}

TEST_F(MenuNavigatorTest, WhileBusyPressesPassOnAndNothingMoves) {
    bool busy = true;
    navigator->setBusyCheck([&busy] { return busy; });
    std::vector<std::string> beneath;
    scene->addChild(eng::KeyListener::create([&beneath](KeyCode key) {
                        beneath.push_back(eng::keyCodeName(key));
                        return true;
                    }),
                    -1);
    hit(KeyCode::ArrowDown);
    hit(KeyCode::Enter);
    EXPECT_EQ(joined(beneath), "Down Enter");
    // A press while busy does not even show the focus, which is why the next ArrowDown lands on A
    // and not on D.
    EXPECT_EQ(focused(), "none");

    busy = false;
    hit(KeyCode::ArrowDown);
    EXPECT_EQ(focused(), "A");
}

} // namespace
