/*
 * Drives two touching image buttons through the director's touch entry points and checks which
 * callbacks run, in what order. Each callback appends a word pair to one shared journal, and a
 * table of finger scripts is compared with the journal each should leave. The journal and button
 * A's enabled state carry over between rows, so both are set again before each script. A second
 * test looks at a button made without callbacks: its images, its disabled look and a direct press.
 */
#include "ui/eMenuItemImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Menu.h"
#include "engine/render/Sprite.h"
#include "tests/ui/UiTestSupport.h"

namespace {

// One step of a finger: down, move or up at a place, or a cancel; or a
// change to button A while the finger is down.
struct Step {
    enum Kind { Down, Move, Up, Cancel, DisableA } kind;
    // DisableA ignores this, but place() still runs for it, so the table passes '-'.
    char at; // 'A', 'B', or '-' for empty space
};

// One row of the table. aEnabled is the state of A before the first step, B stays enabled
// throughout, and journal is the exact text expected, entries parted by one space.
struct PressCase {
    const char* name;
    bool aEnabled;
    std::vector<Step> steps;
    std::string journal;
};

// Two buttons side by side in one menu, as the stage's run buttons are.
class eMenuItemImageTest : public uitest::SceneTest {
protected:
    // The order matters: the base class makes the scene, the search path lets the button images be
    // found by name, and A must exist before B because B is placed one A-width to the right. Both
    // use the same picture, so they meet edge to edge with no gap for a sliding finger.
    void SetUp() override {
        uitest::SceneTest::SetUp();
        eng::FileUtils::getInstance().addSearchPath(QR_TEST_DATA, true);
        a = makeButton("A", eng::Vec2(400, 300));
        b = makeButton("B", eng::Vec2(400 + a->getContentSize().width, 300));
        menu = eng::Menu::createWithItems({a, b});
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }

    // The search path is taken back so later tests don't find these images. The members a, b and
    // menu keep their references until the fixture itself is destroyed.
    void TearDown() override {
        eng::FileUtils::getInstance().resetSearchPaths();
        uitest::SceneTest::TearDown();
    }

    // The lambdas copy `name`, since the parameter refers to a temporary that is gone once SetUp
    // moves on. They also hold `this`, so the journal they write to is the fixture's.
    eng::RefPtr<eMenuItemImage> makeButton(const std::string& name, eng::Vec2 at) {
        auto button = eMenuItemImage::create("button.png", "button-pressed.png");
        EXPECT_TRUE(button);
        button->setPosition(at);
        button->setOnDownCallback([this, name](eng::MenuItem*) { write(name + " down"); });
        button->setCallback([this, name](eng::MenuItem*) { write(name + " up"); });
        return button;
    }
    void write(const std::string& entry) { journal += journal.empty() ? entry : " " + entry; }

    eng::Vec2 place(char at) {
        if (at == 'A') return centreOf(*a);
        if (at == 'B') return centreOf(*b);
        return eng::Vec2(2000, 1200);
    }
    // Every touch step uses finger id 1, so the steps of one script belong to a single touch.
    void run(const Step& step) {
        const eng::Vec2 at = place(step.at);
        switch (step.kind) {
        case Step::Down: director().handleTouchBegan(1, at); break;
        case Step::Move: director().handleTouchMoved(1, at); break;
        case Step::Up: director().handleTouchEnded(1, at); break;
        case Step::Cancel: director().handleTouchCancelled(1, at); break;
        case Step::DisableA: a->setEnabled(false); break;
        }
    }

    eng::RefPtr<eMenuItemImage> a;
    eng::RefPtr<eMenuItemImage> b;
    eng::RefPtr<eng::Menu> menu;
    std::string journal;
};

TEST_F(eMenuItemImageTest, ReportsDownOnSelectAndUpOnUnselect) {
    ASSERT_FLOAT_EQ(a->getContentSize().width, 120.0f) << "test images not found";
    using S = Step;
    const PressCase cases[] = {
        // The lift also activates the item: up runs twice.
        {"down, hold, lift", true, {{S::Down, 'A'}, {S::Move, 'A'}, {S::Up, 'A'}}, "A down A up A up"},
        {"slide onto the neighbour", true, {{S::Down, 'A'}, {S::Move, 'B'}, {S::Up, 'B'}},
         "A down A up B down B up B up"},
        {"slide off into empty space", true, {{S::Down, 'A'}, {S::Move, '-'}, {S::Up, '-'}}, "A down A up"},
        {"cancelled touch", true, {{S::Down, 'A'}, {S::Cancel, 'A'}}, "A down A up"},
        {"disabled item is never selected", false, {{S::Down, 'A'}, {S::Move, 'A'}, {S::Up, 'A'}}, ""},
        {"slide onto a disabled item", false, {{S::Down, 'B'}, {S::Move, 'A'}, {S::Up, 'A'}}, "B down B up"},
        {"disabled while held", true, {{S::Down, 'A'}, {S::DisableA, '-'}, {S::Up, 'A'}}, "A down"},
    };
    // In "slide onto the neighbour" the down gives "A down", the move leaves A and enters B for "A
    // up B down", and the lift gives "B up" twice, once for unselecting and once for activating.
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Needed on every row: the two rows before "disabled while held" leave A disabled, and
        // that row starts with it enabled.
        a->setEnabled(c.aEnabled);
        for (const Step& step : c.steps) run(step);
        EXPECT_EQ(journal, c.journal);
        // Holds after lifts, cancels and presses on a disabled item alike, so the next row starts
        // with an idle menu.
        EXPECT_FALSE(menu->isTrackingTouch());
    }
}

TEST_F(eMenuItemImageTest, PressedImageDoublesAsTheDisabledOneAndNoCallbackIsSet) {
    auto button = eMenuItemImage::create("button.png", "button-pressed.png");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->hasCallback());
    EXPECT_FALSE(button->onDownCallback);
    auto* pressed = dynamic_cast<eng::Sprite*>(button->getSelectedImage());
    auto* disabled = dynamic_cast<eng::Sprite*>(button->getDisabledImage());
    ASSERT_TRUE(pressed && disabled);
    // Two separate sprites share one texture, so each can be shown or hidden without the other.
    EXPECT_NE(pressed, disabled);
    EXPECT_EQ(pressed->getTexture(), disabled->getTexture());
    EXPECT_NE(pressed->getTexture(), dynamic_cast<eng::Sprite*>(button->getNormalImage())->getTexture());
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    // Without callbacks a press is harmless.
    button->selected();
    // No expectation follows; the check is that both direct calls return with no callback set.
    button->unselected();
}

} // namespace
