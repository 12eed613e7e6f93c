/*
 * Checks that an open message box takes the keys ahead of the screen under it and that the screen
 * gets them back once the box is gone. The fixture builds that screen from a button, a navigator
 * and a listener, each of which raises a counter when a key reaches it. The box's two callbacks
 * append a word to a shared string, so a test can read which answers came and in what order. Keys
 * go through one dispatcher as a press and a release, and frames are run between steps so that the
 * box can open and leave.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyDispatcher.h"
#include "engine/widgets/MenuItem.h"
#include "engine/input/MenuNavigator.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GenericMessageBox.h"

using eng::KeyCode;

namespace {

// A screen with one button and its own navigator, and a message box opened
// over it as every user opens one.
class MessageBoxKeysTest : public uitest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto menu = eng::Menu::create();
        screenItem = eng::MenuItem::create([this](eng::MenuItem*) { ++screenPresses; });
        screenItem->setContentSize(eng::Size(300, 100));
        screenItem->setPosition(1136, 100);
        menu->addChild(screenItem);
        scene->addChild(menu, 99);
        screenNavigator = eng::MenuNavigator::create();
        screenNavigator->setBackAction([this] { ++screenBacks; });
        // z 100 puts this navigator under the box's 99999 and above the listener at -1, so a key
        // that slips past the box shows up in one of the counters.
        scene->addChild(screenNavigator, 100);
        // Like the stage's own keys, beneath everything.
        scene->addChild(eng::KeyListener::create([this](KeyCode) {
                            ++heardBeneath;
                            return true;
                        }),
                        -1);
    }

    eng::RefPtr<GenericMessageBox> openBox(bool showOk, bool showCancel) {
        auto box = GenericMessageBox::create();
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return
        // void.
        EXPECT_TRUE(box);
        if (!box) return box;
        // Each answer ends in a space, so a callback that ran twice would read "yes yes " and fail
        // the comparison.
        box->fullInit("Confirm?", [this] { answers += "yes "; }, [this] { answers += "no "; }, showOk, showCancel);
        scene->addChild(box, 99999);
        box->show();
        frames(30);
        return box;
    }
    void hit(KeyCode key) {
        keys.keyPressed(scene.get(), key);
        keys.keyReleased(key);
    }

    eng::RefPtr<eng::MenuItem> screenItem;
    eng::RefPtr<eng::MenuNavigator> screenNavigator;
    int screenPresses = 0;
    int screenBacks = 0;
    int heardBeneath = 0;
    std::string answers;
    eng::KeyDispatcher keys;
};

TEST_F(MessageBoxKeysTest, TheOpenBoxTakesEveryKeyAndMovesBetweenItsButtons) {
    auto box = openBox(true, true);
    // Nothing is focused yet, so this first arrow only places the focus, on cancel.
    hit(KeyCode::ArrowDown);
    EXPECT_EQ(box->navigator->getFocusedItem(), box->cancelButton.get()) << "the safe answer comes first";
    hit(KeyCode::ArrowRight);
    EXPECT_EQ(box->navigator->getFocusedItem(), box->okButton.get());
    hit(KeyCode::ArrowLeft);
    EXPECT_EQ(box->navigator->getFocusedItem(), box->cancelButton.get());
    hit(KeyCode::ArrowRight);
    hit(KeyCode::KeyZ);  // no menu key, yet kept from everything beneath
    hit(KeyCode::ButtonA);
    EXPECT_EQ(answers, "yes ");
    EXPECT_EQ(sound.output.clicks(), 1);
    EXPECT_TRUE(box->isClosing);

    hit(KeyCode::Enter);
    hit(KeyCode::Enter);
    hit(KeyCode::Escape);
    EXPECT_EQ(answers, "yes ") << "a closing box ignores its buttons";
    EXPECT_EQ(screenNavigator->getFocusedItem(), nullptr);
    // The counters only go up, so a sum of 0 means that each one is 0.
    EXPECT_EQ(screenPresses + screenBacks + heardBeneath, 0) << "nothing beneath heard a key while the box was there";

    frames(30);
    // The local pointer keeps the box alive after it leaves the scene, so its parent can still be
    // asked for.
    ASSERT_EQ(box->getParent(), nullptr);
    hit(KeyCode::Escape);
    EXPECT_EQ(screenBacks, 1) << "with the box gone the screen has its keys again";
}

struct EscapeCase {
    bool showOk;
    bool showCancel;
    const char* answer;
};

TEST_F(MessageBoxKeysTest, EscapeAnswersWithCancelWhenItIsShownElseWithOk) {
    const EscapeCase cases[] = {{true, true, "no "}, {false, true, "no "}, {true, false, "yes "}};
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "OK " << c.showOk << ", cancel " << c.showCancel);
        answers.clear();
        auto box = openBox(c.showOk, c.showCancel);
        hit(KeyCode::ButtonB);
        EXPECT_EQ(answers, c.answer);
        // Lets the answered box leave before the next case opens its own.
        frames(30);
    }
    EXPECT_EQ(screenBacks, 0);
}

} // namespace
