/*
 * Plays the menu screens through key presses alone and checks the focus, the stored choices, the
 * click count and the scene that follows. Each test sets up the data first, shows a screen, lets
 * time pass, and then sends keys to whichever scene is running. The first direction key on a
 * screen brings up the focus on a starting item, so key sequences are one press longer than the
 * moves they make. Where a message box opens, it has to take the keys before the screen under it
 * does.
 */
#include "engine/input/KeyDispatcher.h"
#include "menus/CharacterSelect.h"
#include "menus/ControlOption.h"
#include "menus/GeneralOption.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"
#include "ui/GenericMessageBox.h"

using eng::KeyCode;

namespace {

// Every menu screen played from keys alone, as the platform loop hands them
// to the running scene.
class MenuScreenKeysTest : public menutest::MenuTest {
protected:
    // Asks for the running scene at each press, so no test has to pass one in.
    void hit(KeyCode key) {
        keys.keyPressed(director().getRunningScene(), key);
        keys.keyReleased(key);
    }
    void hitAll(std::initializer_list<KeyCode> presses) {
        for (KeyCode key : presses) hit(key);
    }
    // Null when the running scene has no message box, which the tests use to tell that one has
    // gone.
    static GenericMessageBox* messageBox() { return layerOf<GenericMessageBox>(director().getRunningScene()); }

    eng::KeyDispatcher keys;
};

TEST_F(MenuScreenKeysTest, TitleLockedNegaMessageOwnsTheKeysUntilItIsDismissed) {
    data().saveData();
    Title* title = show<Title>(Title::createScene());
    seconds(1.2f);
    hitAll({KeyCode::ArrowDown, KeyCode::ArrowDown});
    EXPECT_EQ(title->navigator->getFocusedItem(), title->negaItem.get()) << "shown on -Play-, then down";
    hit(KeyCode::Enter);
    GenericMessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(title->busy);

    // The box has its own navigator. The presses bring up the focus on its cancel button, while
    // the title's focus stays on the item that opened it.
    hitAll({KeyCode::ArrowUp, KeyCode::ArrowUp});
    EXPECT_EQ(title->navigator->getFocusedItem(), title->negaItem.get()) << "the title stays still";
    EXPECT_EQ(box->navigator->getFocusedItem(), box->cancelButton.get());
    EXPECT_EQ(clicks(), 0);
    hit(KeyCode::Enter);
    EXPECT_FALSE(title->busy);
    EXPECT_EQ(clicks(), 1) << "the box clicks as it is dismissed";

    // Dismissing ends the busy state at once, but the box itself needs time to go.
    seconds(0.5f);
    EXPECT_EQ(messageBox(), nullptr);
    // The title kept its focus on the locked item, so a single press moves up to play.
    hit(KeyCode::ArrowUp);
    EXPECT_EQ(title->navigator->getFocusedItem(), title->playItem.get());
}

TEST_F(MenuScreenKeysTest, StageSelectSkipsLockedBlocksAndEscapeIsMenuWithoutAClick) {
    // Opens the first three stages, so blocks[2] is the last open one and the block after it is
    // locked.
    for (std::size_t i = 0; i < 3; ++i) data().stageState[i] = DataManager::kUnlockedFlag;
    StageSelect* select = show<StageSelect>(StageSelect::createScene());
    seconds(2.0f);
    StageSelectWorldLayer& page = *select->worldPage;
    hit(KeyCode::ArrowDown);
    EXPECT_EQ(select->navigator->getFocusedItem(), page.blocks[2]->getMenuItem()) << "on the last open stage";
    hit(KeyCode::ArrowRight);
    EXPECT_EQ(select->navigator->getFocusedItem(), page.blocks[2]->getMenuItem()) << "1-4 is locked";
    hit(KeyCode::ArrowDown);
    EXPECT_EQ(select->navigator->getFocusedItem(), select->menuItem.get()) << "past the locked row below";

    hit(KeyCode::Escape);
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
    // The menu button's way out is taken, but its click is not heard.
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MenuScreenKeysTest, CharacterSelectRightArrowTurnsTheRowToTheNextCharacter) {
    data().loadData();
    setTotals(96, 96, 96, 96);
    data().selectedChar = 3;
    CharacterSelect* select = show<CharacterSelect>(CharacterSelect::createScene());
    seconds(0.5f);
    // The first press shows the focus on the row, and the second turns it one page, from character
    // 3 to 4.
    hitAll({KeyCode::ArrowRight, KeyCode::ArrowRight});
    EXPECT_EQ(select->navigator->getFocusedItem(), select->rowItem.get());
    // Long enough for the row to settle; the new character is checked after that.
    seconds(0.2f);
    EXPECT_EQ(select->scroller->getContentOffset(), eng::Vec2(-150 * 4, 0));
    EXPECT_EQ(select->currentIndex, 4);
    EXPECT_EQ(data().selectedChar, 4);
    EXPECT_EQ(select->nameLabel->getString(), data().getCharData(4).name);
    EXPECT_EQ(storeOnDisk().getIntegerForKey("conSelection.dat", -1), 4) << "stored as a drag stores it";

    // The two view buttons share a place: the focus passes from one to the other.
    hitAll({KeyCode::ArrowDown, KeyCode::ArrowRight});
    ASSERT_EQ(select->navigator->getFocusedItem(), select->galleryViewItem.get());
    hit(KeyCode::Enter);
    // Enter hides the button that has the focus. The navigator hands the focus on when a frame is
    // stepped, so the check has to wait for one.
    frames(1);
    EXPECT_EQ(select->navigator->getFocusedItem(), select->selectionViewItem.get());
    hit(KeyCode::Enter);
    frames(1);
    EXPECT_EQ(select->navigator->getFocusedItem(), select->galleryViewItem.get());

    hit(KeyCode::ButtonB);
    EXPECT_EQ(clicks(), 1);
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

TEST_F(MenuScreenKeysTest, GeneralOptionsResetConfirmationTakesEscapeBeforeTheScreenDoes) {
    data().loadData();
    // A recognisable value, which would be lost if the reset went through.
    data().stageState[0] = 11111;
    GeneralOption* options = show<GeneralOption>(GeneralOption::createScene());
    seconds(0.5f);
    hitAll({KeyCode::ArrowDown, KeyCode::ArrowRight, KeyCode::ArrowDown});
    ASSERT_EQ(options->navigator->getFocusedItem(), options->resetItem.get()) << "from MUSIC, right, down";
    hit(KeyCode::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(options->busy);

    hit(KeyCode::Escape);
    EXPECT_FALSE(options->busy);
    EXPECT_EQ(data().stageState[0], 11111) << "Escape answered the box with cancel";
    // The box must be gone before the second Escape, which is meant for the screen.
    seconds(0.5f);
    hit(KeyCode::Escape);
    EXPECT_EQ(clicks(), 3) << "reset, cancel, back";
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

// The ghost switch below the more-games button: the keyboard's arrows and a
// controller's d-pad reach it, Enter and A flip it.
TEST_F(MenuScreenKeysTest, GeneralOptionsGhostSwitchIsReachedAndFlippedFromKeysAndController) {
    const struct {
        const char* what;
        KeyCode down;
        KeyCode choose;
    } ways[] = {{"keyboard", KeyCode::ArrowDown, KeyCode::Enter}, {"controller", KeyCode::DPadDown, KeyCode::ButtonA}};
    data().loadData();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        GeneralOption* options = show<GeneralOption>(GeneralOption::createScene());
        seconds(0.5f);
        // Four presses make three moves, as the first one shows the focus on MUSIC.
        hitAll({way.down, way.down, way.down, way.down});
        ASSERT_EQ(options->navigator->getFocusedItem(), options->ghostItem.get()) << "from MUSIC: SOUND, MORE, GHOST";
        // Read anew for each way, because the keyboard pass leaves the switch flipped and the
        // controller pass starts from there.
        const std::int32_t before = data().ghostOn;
        hit(way.choose);
        // The setting is 0 or 1, so 1 - before is the other state.
        EXPECT_EQ(data().ghostOn, 1 - before);
        EXPECT_EQ(options->ghostItem->getString(), GeneralOption::ghostCaption(1 - before));
        hit(way.down);
        EXPECT_EQ(options->navigator->getFocusedItem(), options->backItem.get()) << "and on down to Back";
    }
}

TEST_F(MenuScreenKeysTest, ControlOptionsFocusStartsOnTheChosenSizeAndEnterStoresChoices) {
    // Set before the scene is created, since the starting focus depends on the stored size.
    data().controllerSize = 1;
    ControlOption* options = show<ControlOption>(ControlOption::createScene());
    seconds(0.5f);
    hit(KeyCode::ArrowUp);
    // Stored values are not item positions: size 1 belongs to sizeItems[2], and its left neighbour
    // stores 4.
    EXPECT_EQ(options->navigator->getFocusedItem(), options->sizeItems[2].get()) << "\"m\", the stored size";
    hitAll({KeyCode::ArrowLeft, KeyCode::Enter});
    EXPECT_EQ(data().controllerSize, 4) << "\"s\"";
    hit(KeyCode::ArrowDown);
    EXPECT_EQ(options->navigator->getFocusedItem(), options->positionItems[3].get()) << "\"A\", of the two below";
    hitAll({KeyCode::ArrowRight, KeyCode::Enter});
    EXPECT_EQ(data().controllerPos, 2) << "\"B\"";
    // Read back from the disk, so the choice must have been saved when Enter was pressed and not
    // just kept in memory.
    EXPECT_EQ(storeOnDisk().getIntegerForKey("controllerPos.dat", -1), 2);
}

} // namespace
