/*
 * Checks the title from its building to the screens it leads to. The title takes its state from
 * the save store, so tests that need progress set it in the DataManager and write it out before
 * the scene is created. After that they step past the entry motions, tap an item and look at three
 * things: the busy flag, the count of clicks and the scene that comes next. Message boxes are
 * looked up in the running scene, so the lookup follows a scene change.
 */
#include <filesystem>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "menus/CharacterSelect.h"
#include "menus/ControlOption.h"
#include "menus/GeneralOption.h"
#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"
#include "ui/GenericMessageBox.h"

namespace {

class TitleTest : public menutest::MenuTest {
protected:
    // The title reads the store when it is built, so the test's state goes there first.
    Title* openWithStored() {
        data().saveData();
        return show<Title>(Title::createScene());
    }
    // Looks only at the direct children of the running scene; null means that no box is open
    // there.
    static GenericMessageBox* messageBox() { return layerOf<GenericMessageBox>(director().getRunningScene()); }
    // Past the 0.3 s wait and every entry motion.
    static void entryDone() { seconds(1.2f); }
};

TEST_F(TitleTest, BuildingReadsTheStoreAndStartsTheMusic) {
    data().loadData();
    setTotals(3, 0, 0, 0);
    data().saveData();
    // Throws away the copy in memory, so the 3 clears found below can only have come from the
    // store.
    DataManager::resetForTesting();
    Title* title = show<Title>(Title::createScene());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(data().getCurrentTotalClear(), 3);
    EXPECT_TRUE(sound.output.musicStarts.empty()) << "the first picture does not wait for the sound device";
    // The music is not started while the scene is built but within the first 0.2 s of frames.
    seconds(0.2f);
    ASSERT_EQ(sound.output.musicStarts.size(), 1u);
    EXPECT_EQ(sound.output.musicStarts[0].file, "bgm-1.mp3");
    // A second title asks for the track that is already playing, so the count of starts stays at
    // one.
    show<Title>(Title::createScene());
    seconds(0.2f);
    EXPECT_EQ(sound.output.musicStarts.size(), 1u) << "a playing track is not restarted";
}

TEST_F(TitleTest, TotalsReadOutOf96PaddedToTwoDigits) {
    Title* fresh = openWithStored();
    EXPECT_EQ(fresh->totalsRow.totalLabels[0]->getString(), "00/96");
    // The labels follow the order of the arguments: clears, trophies, gems, medals. Different
    // numbers make a mix-up show, and 5 and 0 test the leading zero.
    setTotals(5, 12, 0, 96);
    Title* played = openWithStored();
    EXPECT_EQ(played->totalsRow.totalLabels[0]->getString(), "05/96");
    EXPECT_EQ(played->totalsRow.totalLabels[1]->getString(), "12/96");
    EXPECT_EQ(played->totalsRow.totalLabels[2]->getString(), "00/96");
    EXPECT_EQ(played->totalsRow.totalLabels[3]->getString(), "96/96");
}

TEST_F(TitleTest, EverythingComesInToItsPlace) {
    data().selectedChar = 4;
    Title* title = openWithStored();
    ASSERT_TRUE(title->figure);
    EXPECT_EQ(title->figure->characterNumber, 4);
    // Before any frame the figure stands at x = -164, off the left edge; it comes to rest at 1086,
    // 50 left of the centre.
    EXPECT_EQ(title->figure->getPosition(), eng::Vec2(1136 - 1300, 690));
    entryDone();
    EXPECT_EQ(title->figure->getPosition(), eng::Vec2(1136 - 50, 690));
    EXPECT_EQ(title->playItem->getPosition(), eng::Vec2(1136, 450));
    EXPECT_EQ(title->negaItem->getPosition(), eng::Vec2(1136, 375));
    EXPECT_EQ(title->characterItem->getPosition(), eng::Vec2(1136, 50));
    EXPECT_EQ(title->optionsItem->getPosition(), eng::Vec2(2222, 50));
    EXPECT_EQ(title->controlItem->getPosition(), eng::Vec2(50, 50));
    // Comes to (1598, 215).
    EXPECT_EQ(title->totalsRow.totalLabels[3]->getPosition(), eng::Vec2(1136 + 1030 - 568, 640 - 425));
    EXPECT_EQ(title->titleLabel->getOpacity(), 255);
    EXPECT_EQ(title->portal->getOpacity(), 255);
}

// The clears of both sets are added up: 5 + 4 = 9 stays shut, 6 + 4 = 10 opens.
struct NegaCase {
    int normalClears;
    int negaClears;
    bool opens;
};

TEST_F(TitleTest, NegaWorldOpensFromTenClearsOfBothSets) {
    const NegaCase cases[] = {{9, 0, false}, {5, 4, false}, {10, 0, true}, {6, 4, true}};
    for (const NegaCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.normalClears << " + " << c.negaClears);
        data().loadData();
        // The rounds share one DataManager. Without the reset the 9 normal clears of the first
        // round would still be there in the second, and with its 4 Nega clears they would make 13
        // and open the world.
        data().resetData();
        for (int i = 0; i < c.normalClears; ++i) data().stageState[static_cast<std::size_t>(i)] = 11000;
        for (int i = 0; i < c.negaClears; ++i) data().negaStageState[static_cast<std::size_t>(i)] = 11000;
        Title* title = openWithStored();
        entryDone();
        const int clicksBefore = clicks();
        tap(*title->negaItem);
        if (c.opens) {
            // Only an open box sets busy; a press that leaves for another screen does not.
            EXPECT_FALSE(title->busy);
            EXPECT_EQ(clicks(), clicksBefore + 1);
            EXPECT_TRUE(data().isNega);
            EXPECT_EQ(data().currentWorld, data().getLatestWorldNega());
            EXPECT_NE(layerOf<StageSelect>(nextScene()), nullptr);
        } else {
            EXPECT_TRUE(title->busy);
            EXPECT_EQ(clicks(), clicksBefore) << "no sound on this press";
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(messageBox()->getLocalZOrder(), 99999);
            EXPECT_EQ(messageBox()->messageLabel->getString(), "Clear 10 Stages to\nUnlock Nega World");
            EXPECT_FALSE(messageBox()->okButton->isVisible());
            EXPECT_TRUE(messageBox()->cancelButton->isVisible());
            // A scene change starts about 0.4 s after a press that worked, so one second is long
            // enough to notice one.
            EXPECT_EQ(nextScene(1.0f), nullptr);
        }
    }
}

TEST_F(TitleTest, WhileTheLockedMessageIsOpenPlayDoesNothing) {
    Title* title = openWithStored();
    entryDone();
    tap(*title->negaItem);
    ASSERT_TRUE(title->busy);
    seconds(0.5f);
    tap(*title->playItem);
    EXPECT_EQ(nextScene(1.0f), nullptr);

    GenericMessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    tap(*box->cancelButton);
    EXPECT_FALSE(title->busy);
    // One click in all: neither the press on the locked item nor the ignored one on play made a
    // sound.
    EXPECT_EQ(clicks(), 1) << "the box clicks when it is dismissed";
    seconds(0.5f);
    tap(*title->playItem);
    EXPECT_EQ(clicks(), 2);
    EXPECT_NE(layerOf<StageSelect>(nextScene()), nullptr);
}

// A store that cannot be read is played on in memory; the player is told
// once, on the first title of the run.
TEST_F(TitleTest, AnUnreadableStoreIsToldOnce) {
    const std::string path = eng::KeyValueStore::dataDirectory() + "/" + eng::KeyValueStore::kFileName;
    // A directory in the place of the store file makes the store unreadable.
    std::filesystem::create_directories(path);
    // Both instances are dropped so that the title opens the store anew and meets the directory.
    // The title is then shown directly, as openWithStored() would save first.
    eng::KeyValueStore::resetInstanceForTesting();
    DataManager::resetForTesting();
    Title* title = show<Title>(Title::createScene());
    entryDone();
    GenericMessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->messageLabel->getString(), "Your saved game cannot be read.\nPlaying on without saving.");
    EXPECT_TRUE(title->busy);
    tap(*box->cancelButton);
    EXPECT_FALSE(title->busy);
    seconds(0.5f);

    // A second title in the same run reads the same unreadable store and must stay quiet.
    show<Title>(Title::createScene());
    entryDone();
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "left as it was";
}

TEST_F(TitleTest, PlayOpensTheLatestNormalWorld) {
    data().loadData();
    // At 8 stages a world, 17 clears fill two worlds and begin the third: index 2 in the data,
    // world 3 on the screen.
    for (int i = 0; i < 17; ++i) data().stageState[static_cast<std::size_t>(i)] = 11000;
    // Set the wrong way round on purpose, so that the check below shows that play switches back to
    // the normal set.
    data().isNega = true;
    Title* title = openWithStored();
    entryDone();
    tap(*title->playItem);
    EXPECT_EQ(data().currentWorld, 2);
    EXPECT_FALSE(data().isNega);
    // Rounded up to 23 frames, about 0.383 s, which is still short of the 0.4 s.
    seconds(0.38f);
    EXPECT_FALSE(director().isInTransition()) << "the change waits 0.4 s";
    StageSelect* select = layerOf<StageSelect>(nextScene());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->world, 3);
}

// Each way out: a click, the closing motion, the target 0.4 s later; a second
// press meanwhile changes nothing.
TEST_F(TitleTest, EachButtonLeadsToItsScreen) {
    struct Case {
        // A pointer to the member, not to an item, because every round builds a new title with
        // items of its own.
        eng::RefPtr<eng::MenuItemLabel> Title::*button;
        bool (*isTarget)(eng::Scene*);
    };
    const Case cases[] = {
        {&Title::characterItem, [](eng::Scene* s) { return layerOf<CharacterSelect>(s) != nullptr; }},
        {&Title::optionsItem, [](eng::Scene* s) { return layerOf<GeneralOption>(s) != nullptr; }},
        {&Title::controlItem, [](eng::Scene* s) { return layerOf<ControlOption>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        Title* title = openWithStored();
        frames(1);
        entryDone();
        const int clicksBefore = clicks();
        tap(*(title->*c.button));
        // If this second press counted, there would be another click and the stage select might
        // come up in place of the expected screen.
        tap(*title->playItem);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        // The title's repeated update has to stop with the press, not only when the scene is
        // replaced.
        EXPECT_FALSE(title->isScheduled("playerUpdate"));
        eng::Scene* next = nextScene();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(c.isTarget(next));
    }
}

} // namespace
