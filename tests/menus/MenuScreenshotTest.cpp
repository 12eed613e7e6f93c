/*
 * Brings the menu screens into chosen states and writes a picture of each through the recorder of
 * the base fixture. A test fills the shared DataManager, creates the scene, taps where a state
 * needs it and calls shoot(), which runs the motions before the one drawn frame. The pictures
 * share a folder, so their names have to differ across all the tests. Apart from the switch texts
 * of the general options, what a picture shows is left to the eye.
 */
#include <string>

#include "menus/CharacterSelect.h"
#include "menus/ControlOption.h"
#include "menus/GeneralOption.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuScreensTest.h"
#include "ui/GenericMessageBox.h"

namespace {

// One picture of every menu screen, drawn as with full effects.
class MenuScreenshotTest : public menutest::MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one would carry on
        // with data that was not loaded.
        if (IsSkipped()) return;
        data().lowEfx = 0;
        // Stored as well as set, so that a screen reading the store while it is built finds the
        // same value.
        data().saveSettings();
    }

    // Lets the entry motions finish without drawing, then draws one frame.
    void shoot(const std::string& name) { shootAfter(2.0f, name); }
};

TEST_F(MenuScreenshotTest, Title) {
    // Twelve clears are above the ten the Nega world asks for, so the tap further down starts the
    // way to the stage select instead of opening the locked box.
    setTotals(12, 5, 3, 1);
    data().selectedChar = 15;
    // The title reads the store when it is built; totals and character set only in memory could be
    // lost there.
    data().saveData();
    Title* title = show<Title>(Title::createScene());
    shoot("title");
    tap(*title->negaItem);
    shoot("title-nega-open");
}

// The save store starts empty, so there are no clears and the tap brings up the locked message.
TEST_F(MenuScreenshotTest, TitleWithTheNegaWorldLocked) {
    Title* title = show<Title>(Title::createScene());
    seconds(1.5f);
    tap(*title->negaItem);
    shoot("title-nega-locked");
}

TEST_F(MenuScreenshotTest, StageSelectNormalAndNega) {
    data().stageState[0] = 11011;
    data().stageState[1] = 11111;
    data().stageState[2] = 10000;
    show<StageSelect>(StageSelect::createScene());
    shoot("stage-select-world-1");

    data().isNega = true;
    // currentWorld counts from 0 and the picture names from 1, so 1 is world 2.
    data().currentWorld = 1;
    show<StageSelect>(StageSelect::createScene());
    shoot("stage-select-nega-world-2");
}

TEST_F(MenuScreenshotTest, CharacterSelectBothViews) {
    setTotals(20, 8, 8, 8);
    data().charState[1] = DataManager::kCharacterNew;
    data().selectedChar = 1;
    CharacterSelect* select = show<CharacterSelect>(CharacterSelect::createScene());
    shoot("character-select");
    tap(*select->galleryViewItem);
    shoot("character-select-gallery");
    // Back from the gallery first, as the offset below is meant for the selection view. At 150
    // units a character, -6000 brings number 40, counted from 0, under the frame.
    tap(*select->selectionViewItem);
    select->scroller->setContentOffset(eng::Vec2(-150 * 40, 0));
    shoot("character-select-locked");
}

TEST_F(MenuScreenshotTest, ControlOptions) {
    show<ControlOption>(ControlOption::createScene());
    shoot("control-options-default");
    data().controllerSize = 3;
    data().controllerPos = 4;
    // The screen is created a second time so that it is built from the changed size and position.
    show<ControlOption>(ControlOption::createScene());
    shoot("control-options-xl-d");
}

TEST_F(MenuScreenshotTest, GeneralOptions) {
    GeneralOption* options = show<GeneralOption>(GeneralOption::createScene());
    shoot("general-options");
    tap(*options->resetItem);
    shoot("general-options-reset");
}

// Each of the eight combinations of the three switches, reached by tapping them.
TEST_F(MenuScreenshotTest, GeneralOptionsInEveryState) {
    // A known start with everything on matches state 0, which therefore needs no tap.
    data().soundOn = 1;
    data().musicOn = 1;
    data().lowEfx = 0;
    data().saveSettings();
    GeneralOption* options = show<GeneralOption>(GeneralOption::createScene());
    seconds(1.0f);
    for (int state = 0; state < 8; ++state) {
        // Each bit of the counter is one switch. State 5 is binary 101: sound off, music on,
        // effects low.
        const bool soundOff = (state & 1) != 0;
        const bool musicOff = (state & 2) != 0;
        const bool efxLow = (state & 4) != 0;
        // A switch is tapped only where it differs from the wanted state. Going from 3 to 4 takes
        // three taps, going from 4 to 5 just the one for the sound.
        if ((data().soundOn == 0) != soundOff) tap(*options->soundItem);
        if ((data().musicOn == 0) != musicOff) tap(*options->musicItem);
        if ((data().lowEfx != 0) != efxLow) tap(*options->efxItem);
        // The taps are chosen from the data but the texts are checked against the wanted state, so
        // a switch whose text and data drift apart fails here.
        EXPECT_EQ(options->soundItem->getString(), soundOff ? "SOUND: OFF" : "SOUND: ON");
        EXPECT_EQ(options->musicItem->getString(), musicOff ? "MUSIC: OFF" : "MUSIC: ON");
        EXPECT_EQ(options->efxItem->getString(), efxLow ? "EFX: LOW" : "EFX: HI");
        // The items are already at rest, so a tenth of a second is enough. State 5 is written as
        // general-options-sound-off-music-on-efx-low.
        shootAfter(0.1f, std::string("general-options-sound-") + (soundOff ? "off" : "on") + "-music-" +
                             (musicOff ? "off" : "on") + "-efx-" + (efxLow ? "low" : "hi"));
    }
}

// The longest message of the game, the thanks after the last stage, in its box.
TEST_F(MenuScreenshotTest, TheLongestMessageInItsBox) {
    show<Title>(Title::createScene());
    seconds(1.0f);
    eng::RefPtr<GenericMessageBox> box = GenericMessageBox::create();
    ASSERT_TRUE(box);
    box->fullInit("Thank you for playing!\n\nTry to unlock all the\ncharacters by getting\nall gems and trophies\nand "
                  "beating the\nmedal times!\n\nRate this game in the store!",
                  nullptr, nullptr, false, true);
    director().getRunningScene()->addChild(box, 99999);
    box->show();
    shoot("message-thanks");
}

// All twelve world pages, with their titles at rest.
TEST_F(MenuScreenshotTest, EveryWorldTitle) {
    for (const bool nega : {false, true}) {
        for (int world = 1; world <= DataManager::kWorldCount; ++world) {
            data().isNega = nega;
            // The loop counts from 1 for the names, hence the step back to the index. The third
            // page of the Nega set becomes world-title-nega-3.
            data().currentWorld = world - 1;
            show<StageSelect>(StageSelect::createScene());
            shoot(std::string("world-title-") + (nega ? "nega-" : "") + std::to_string(world));
        }
    }
}

} // namespace
