/*
 * Checks the options screen: its captions, its on and off switches, the reset with its message box
 * and the way back. Tests open the screen with loaded data and tap its buttons, then compare the
 * caption, the value in memory and the value on disk. Tapping reset marks the screen busy and
 * opens a box over it; the other buttons are ignored until the box is answered. Sounds are counted
 * as well, because the switches are silent while reset and back click.
 */
#include "menus/GeneralOption.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"
#include "ui/GenericMessageBox.h"

namespace {

class GeneralOptionTest : public menutest::MenuTest {
protected:
    GeneralOption* open() {
        GeneralOption* options = show<GeneralOption>(GeneralOption::createScene());
        // Gives the title and buttons time to finish coming in, so that opacity and positions are
        // final when a test reads them.
        seconds(1.0f);
        return options;
    }
    // Looks the box up anew on each call and gives null when none is in the running scene.
    static GenericMessageBox* messageBox() { return layerOf<GenericMessageBox>(director().getRunningScene()); }
};

TEST_F(GeneralOptionTest, FreshStoreCaptions) {
    data().loadData();
    GeneralOption* options = open();
    EXPECT_EQ(options->soundItem->getString(), "SOUND: ON");
    EXPECT_EQ(options->musicItem->getString(), "MUSIC: ON");
    EXPECT_EQ(options->efxItem->getString(), "EFX: LOW");
    EXPECT_EQ(options->resetItem->getString(), "RESET DATA");
    EXPECT_EQ(options->moreItem->getString(), "MORE GAMES BY HOLLOWPINE");
    EXPECT_EQ(options->ghostItem->getString(), "GHOST: ON");
    EXPECT_EQ(options->titleLabel->getOpacity(), 255);
}

// The ghost switch was added to a screen whose six buttons stand where they
// always have: it must cover none of them, nor the title, in either caption.
TEST_F(GeneralOptionTest, GhostSwitchCoversNoOtherButton) {
    data().loadData();
    GeneralOption* options = open();
    // Pointers to members let one loop reach each button by name, so a failure can say which one
    // was covered.
    const struct {
        const char* what;
        eng::RefPtr<eng::MenuItemLabel> GeneralOption::*item;
    } others[] = {{"back", &GeneralOption::backItem},   {"sound", &GeneralOption::soundItem},
                  {"music", &GeneralOption::musicItem}, {"efx", &GeneralOption::efxItem},
                  {"reset", &GeneralOption::resetItem}, {"more games", &GeneralOption::moreItem}};
    // The first round measures the switch as "GHOST: ON" and the second as "GHOST: OFF". Its box
    // is read again each time because the width follows the caption.
    for (int press = 0; press < 2; ++press) {
        const eng::Rect ghost = options->ghostItem->getBoundingBox();
        for (const auto& other : others) {
            EXPECT_FALSE(ghost.intersectsRect((options->*other.item)->getBoundingBox()))
                << other.what << " with " << options->ghostItem->getString();
        }
        EXPECT_FALSE(ghost.intersectsRect(options->titleLabel->getBoundingBox()));
        tap(*options->ghostItem);
    }
}

// Each switch flips its setting, stores it at once, changes its caption and
// plays nothing; two presses bring everything back.
TEST_F(GeneralOptionTest, SwitchesFlipStoreAndStaySilent) {
    // Ties a button to the setting it flips and the key it is stored under, so the same steps run
    // for all four switches.
    struct Case {
        eng::RefPtr<eng::MenuItemLabel> GeneralOption::*item;
        std::int32_t DataManager::*setting;
        const char* key;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {&GeneralOption::soundItem, &DataManager::soundOn, "sound.dat", "SOUND: ON", "SOUND: OFF"},
        {&GeneralOption::musicItem, &DataManager::musicOn, "music.dat", "MUSIC: ON", "MUSIC: OFF"},
        {&GeneralOption::efxItem, &DataManager::lowEfx, "lowefx.dat", "EFX: LOW", "EFX: HI"},
        {&GeneralOption::ghostItem, &DataManager::ghostOn, "ghost.dat", "GHOST: ON", "GHOST: OFF"},
    };
    data().loadData();
    GeneralOption* options = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        eng::MenuItemLabel& item = *(options->*c.item);
        const std::int32_t original = data().*c.setting;
        tap(item);
        EXPECT_EQ(item.getString(), c.after);
        // Settings are 0 or 1, so 1 - original is the other value whatever the default was.
        EXPECT_EQ(data().*c.setting, 1 - original);
        EXPECT_EQ(storeOnDisk().getIntegerForKey(c.key, -1), 1 - original);
        tap(item);
        EXPECT_EQ(item.getString(), c.before);
        EXPECT_EQ(storeOnDisk().getIntegerForKey(c.key, -1), original);
    }
    EXPECT_EQ(sound.output.effects.size(), 0u);
    // Reached after music was switched off and on again, so the volume must have come back as
    // well.
    EXPECT_FLOAT_EQ(sound.output.musicVolume, 0.1f) << "music back on";
}

TEST_F(GeneralOptionTest, MoreGamesDoesNothingAtAll) {
    data().loadData();
    GeneralOption* options = open();
    tap(*options->moreItem);
    EXPECT_EQ(sound.output.effects.size(), 0u);
    EXPECT_FALSE(options->busy);
    // No scene follows either, so the tap did not start a way out.
    EXPECT_EQ(nextScene(1.0f), nullptr);
    EXPECT_EQ(options->moreItem->getString(), "MORE GAMES BY HOLLOWPINE");
}

TEST_F(GeneralOptionTest, CancelledResetChangesNothingAndUnlocksTheButtons) {
    data().loadData();
    setTotals(20, 3, 2, 1);
    data().saveData();
    // A copy taken before the reset is offered, to compare with the live array after cancelling.
    const DataManager::StageArray before = data().stageState;
    GeneralOption* options = open();

    tap(*options->resetItem);
    EXPECT_TRUE(options->busy);
    EXPECT_EQ(clicks(), 1);
    GenericMessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 99999);
    EXPECT_EQ(box->messageLabel->getString(), "All data will be reset.\n\nConfirm?");
    // Lets the box finish opening. The tap on sound then shows that the lock comes from the open
    // box and not from its entry.
    seconds(0.5f);
    tap(*options->soundItem);
    EXPECT_EQ(options->soundItem->getString(), "SOUND: ON") << "ignored while the box is open";

    tap(*box->cancelButton);
    // The lock is lifted by the answer itself, before the box has finished closing.
    EXPECT_FALSE(options->busy);
    EXPECT_EQ(data().stageState, before);
    seconds(0.5f);
    tap(*options->soundItem);
    EXPECT_EQ(options->soundItem->getString(), "SOUND: OFF");
}

TEST_F(GeneralOptionTest, ConfirmedResetShowsAFreshTitle) {
    data().loadData();
    setTotals(20, 3, 2, 1);
    // 3 differs from the usual size of 1, so a reset that also cleared settings would be noticed
    // below.
    data().controllerSize = 3;
    data().saveData();
    GeneralOption* options = open();
    tap(*options->resetItem);
    seconds(0.5f);
    tap(*messageBox()->okButton);
    EXPECT_EQ(data().getCurrentTotalClear(), 0);
    EXPECT_EQ(data().bestTime[5], DataManager::kResetBestTime);
    EXPECT_EQ(data().controllerSize, 3) << "settings survive";
    EXPECT_FALSE(options->busy);
    // Click on OK, then the box's own click after its function ran.
    EXPECT_EQ(clicks(), 3);
    Title* title = layerOf<Title>(nextScene());
    ASSERT_NE(title, nullptr);
    // The title shown after the reset reads the cleared totals, so its row must start from 00 and
    // not from the 20 set above.
    EXPECT_EQ(title->totalsRow.totalLabels[0]->getString(), "00/96");
}

TEST_F(GeneralOptionTest, BackClicksAndReturnsToTheTitle) {
    data().loadData();
    GeneralOption* options = open();
    tap(*options->backItem);
    EXPECT_EQ(clicks(), 1);
    // Long enough for the transition to be over, which the next line checks.
    seconds(0.38f);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

} // namespace
