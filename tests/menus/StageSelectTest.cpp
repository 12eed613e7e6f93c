/*
 * Drives the stage select from its opening to its ways out and checks what it does at given
 * moments. A test sets the totals or stage records first and then calls open(), because the scene
 * is built from the shared DataManager. Time passes only when a test steps frames of 1/60 s, so a
 * check right after open() or tap() sees what happens at once, and later ones what a delay or
 * motion brings. The last test swaps in map files of its own to see how the screen handles a stage
 * that cannot be played.
 */
#include "menus/StageSelect.h"
#include "engine/core/Log.h"
#include "menus/Title.h"
#include "ui/GenericMessageBox.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

class StageSelectTest : public menutest::MenuTest {
protected:
    // currentWorld is an index from 0, while the screen's own world counts from 1: open(1) shows
    // world 2. The result is null if the scene holds no StageSelect.
    StageSelect* open(int currentWorld, bool nega = false) {
        data().currentWorld = currentWorld;
        data().isNega = nega;
        return show<StageSelect>(StageSelect::createScene());
    }
};

// One row for the paging buttons. Next needs 8 clears for each world up to the shown one, so world
// 2 is held back at 15 and let on at 16. World 6 is the last, so even 96 clears leave next off.
// Back is off on world 1 alone.
struct NextCase {
    int world;
    int clears;
    bool nextEnabled;
    bool backEnabled;
};

TEST_F(StageSelectTest, NextNeedsEightClearsPerWorldBackIsOffOnWorldOne) {
    const NextCase cases[] = {
        {1, 7, false, false}, {1, 8, true, false}, {2, 15, false, true},
        {2, 16, true, true},  {5, 40, true, true}, {6, 96, false, true},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "world " << c.world << ", " << c.clears << " clears");
        setTotals(c.clears, 0, 0, 0);
        StageSelect* select = open(c.world - 1);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->world, c.world);
        // No frame has run yet: the buttons must have their state as soon as the scene is built.
        EXPECT_EQ(select->nextItem->isEnabled(), c.nextEnabled);
        EXPECT_EQ(select->backItem->isEnabled(), c.backEnabled);
    }
}

TEST_F(StageSelectTest, ButtonsComeInAfterTheirDelay) {
    StageSelect* select = open(0);
    // The back button starts 500 to the left of its place, at x = -450, which is off screen.
    EXPECT_EQ(select->backItem->getPosition(), eng::Vec2(50 - 500, 50));
    // The wait is 1.61 s, and seconds() rounds it up to whole frames, so it does not end short of
    // the motion.
    seconds(0.5f + 0.75f + 0.36f);
    EXPECT_EQ(select->backItem->getPosition(), eng::Vec2(50, 50));
    EXPECT_EQ(select->menuItem->getPosition(), eng::Vec2(1136, 50));
    EXPECT_EQ(select->nextItem->getPosition(), eng::Vec2(2222, 50));
}

TEST_F(StageSelectTest, NegaBannerShowsOnlyInTheNegaSet) {
    for (bool nega : {false, true}) {
        StageSelect* select = open(0, nega);
        seconds(2.0f);
        // In the Nega set the banner rests at 1040. In the normal set it stays 1500 higher, at
        // 2540, far above the screen's height of 1280.
        const float bannerY = select->negaBanner->getPositionY();
        EXPECT_FLOAT_EQ(bannerY, nega ? 1280 - 240 : 1280 - 240 + 1500) << nega;
    }
}

TEST_F(StageSelectTest, NextPagesAfterTheOldPageLeavesAndTintsTheFill) {
    // Eight clears are just enough to leave world 1 and too few to leave world 2, so next switches
    // itself off after one press.
    setTotals(8, 0, 0, 0);
    StageSelect* select = open(0);
    seconds(2.0f);
    EXPECT_EQ(select->backdrop.bgFill->getColor(), eng::Color3B(91, 152, 6));
    // Holding a reference keeps the old page alive once the screen lets go of it, so that its
    // parent can still be asked for and its address cannot be used again by the new page.
    const eng::RefPtr<StageSelectWorldLayer> oldPage = select->worldPage;

    tap(*select->nextItem);
    EXPECT_EQ(clicks(), 1);
    // The number and the buttons change with the press; the page itself follows later, when the
    // old one has left.
    EXPECT_EQ(select->world, 2);
    EXPECT_EQ(data().currentWorld, 0) << "paging does not pick a world";
    EXPECT_FALSE(select->nextItem->isEnabled()) << "world 2 needs 16";
    EXPECT_TRUE(select->backItem->isEnabled());
    // The swap is due 0.465 s after the press. Frame 27 is at 0.45 s and still has the old page,
    // frame 29 is at about 0.483 s and must have the new one.
    frames(27);  // 0.45 s
    EXPECT_EQ(select->worldPage, oldPage);
    frames(2);  // past 0.465 s
    ASSERT_FALSE(select->worldPage == oldPage);
    EXPECT_EQ(oldPage->getParent(), nullptr);
    EXPECT_EQ(select->worldPage->world, 2);
    EXPECT_EQ(select->worldPage->getLocalZOrder(), 99);
    // The fill changes colour over time when paging, so it is read about 0.88 s after the press.
    seconds(0.4f);
    EXPECT_EQ(select->backdrop.bgFill->getColor(), eng::Color3B(6, 99, 182));
}

TEST_F(StageSelectTest, BackPagesToTheWorldBeforeFromTheLeft) {
    setTotals(16, 0, 0, 0);
    StageSelect* select = open(1);
    EXPECT_EQ(select->backdrop.bgFill->getColor(), eng::Color3B(6, 99, 182)) << "shown at once";
    seconds(2.0f);
    tap(*select->backItem);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(select->world, 1);
    EXPECT_FALSE(select->backItem->isEnabled());
    // Just past the swap at 0.465 s: the new page exists but has barely begun to move, so its
    // title is still to the left of the screen.
    seconds(0.5f);
    EXPECT_EQ(select->worldPage->world, 1);
    EXPECT_LT(select->worldPage->titleLabel->getPositionX(), 0.0f) << "enters from the left";
}

TEST_F(StageSelectTest, MenuPlaysNoClickAndReturnsToTheTitle) {
    StageSelect* select = open(0);
    seconds(2.0f);
    tap(*select->menuItem);
    EXPECT_EQ(clicks(), 0);
    // A little short of the 0.7 s, so no change may have begun. nextScene() compares with the
    // scene running when it is called, so it has to be called before the handover.
    seconds(0.6f);
    EXPECT_FALSE(director().isInTransition()) << "the title comes 0.7 s after the press";
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

TEST_F(StageSelectTest, NegaSetWithOnlyNormalClearsPagesThroughLockedWorlds) {
    // All clears come from the normal set. Leaving world 5 takes 40 of them, so next can stay on
    // only if the normal clears count while the Nega set is shown.
    for (std::int32_t& record : data().stageState) record = 11000;
    data().negaStageState.fill(0);
    data().negaStageState[0] = 10000;
    StageSelect* select = open(0, true);
    seconds(2.0f);
    for (int world = 2; world <= 6; ++world) {
        ASSERT_TRUE(select->nextItem->isEnabled()) << world;
        tap(*select->nextItem);
        // Half a second is past the swap at 0.465 s, so worldPage is already the new page when its
        // first block is checked.
        seconds(0.5f);
        EXPECT_EQ(select->worldPage->world, world);
        EXPECT_FALSE(select->worldPage->blocks[0]->getMenuItem()->isEnabled());
    }
    EXPECT_FALSE(select->nextItem->isEnabled());
}

TEST_F(StageSelectTest, TwoRoversPatrolTheBottom) {
    StageSelect* select = open(0);
    ASSERT_TRUE(select->rovers[0] && select->rovers[1]);
    // Both rovers start 500 outside their places, at x = -244 and x = 2539, beyond either edge of
    // the 2272 wide screen. Half a second later they must have moved towards each other.
    EXPECT_EQ(select->rovers[0]->getPosition(), eng::Vec2(256 - 500, 162));
    EXPECT_EQ(select->rovers[1]->getPosition(), eng::Vec2(2039 + 500, 162));
    EXPECT_EQ(select->rovers[0]->getLocalZOrder(), 3);
    frames(30);
    EXPECT_GT(select->rovers[0]->getPositionX(), 256 - 500);
    EXPECT_LT(select->rovers[1]->getPositionX(), 2039 + 500);
}

} // namespace

namespace {

// One map text that cannot be played, written to disk as the map of the first stage. The two rows
// fail at different points: one cannot be read as a map at all, the other reads well but lacks the
// start.
struct UnavailableCase {
    const char* what;
    const char* map;
    // What the log says about the map, as the stage itself would log it.
    const char* logLine;
};

// A floor and the exit, no start.
constexpr const char* kMapWithoutStart = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="128" tileheight="128" infinite="0" nextlayerid="3" nextobjectid="2">
 <tileset firstgid="1" name="blocks" tilewidth="128" tileheight="128" tilecount="1" columns="1">
  <image source="whitepixel.png" width="128" height="128"/>
 </tileset>
 <layer id="1" name="Platforms Layer" width="4" height="2">
  <data encoding="csv">
0,0,0,0,
1,1,1,1
</data>
 </layer>
 <objectgroup id="2" name="Spawn Point Layer">
  <object id="1" name="EndPoint" x="400" y="200"><point/></object>
 </objectgroup>
</map>
)";

} // namespace

// Picking a stage whose map the game cannot play must not look like a silent
// bounce: the screen stays, says so in a box, and is usable again once the
// box is dismissed.
TEST_F(StageSelectTest, AStageTheGameCannotPlayShowsAMessageAndStays) {
    const UnavailableCase cases[] = {
        {"a file that is no map", "this is not a map", "ERROR: MAP INFO NOT FOUND"},
        {"a map without a start", kMapWithoutStart, "ERROR: MAP HAS NO StartPoint"},
    };
    for (const UnavailableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The file goes into a folder at the front of the search paths, so it is found before any
        // other map of that name. The second round overwrites the first one's file.
        provideStageFile("w1s1.tmx", c.map);
        // Both rounds expect the same line about staying on the stage select, so what the first
        // one logged must not count for the second.
        eng::LogSink::clear();
        StageSelect* select = open(0);
        // The box is looked up among the direct children of the scene, beside the StageSelect and
        // not under it.
        eng::Node* screen = select->getParent();
        seconds(2.0f);
        // The recorder counts on through both rounds, so clicks are compared with the count at
        // this point.
        const int clicksBefore = clicks();
        tap(*select->worldPage->blocks[0]->getMenuItem());
        EXPECT_TRUE(select->busy);
        EXPECT_TRUE(eng::LogSink::contains(c.logLine));
        EXPECT_TRUE(eng::LogSink::contains("stage w1s1 is not available: staying on the stage select"));
        EXPECT_EQ(clicks(), clicksBefore) << "the box clicks when it is dismissed";
        GenericMessageBox* box = layerOf<GenericMessageBox>(screen);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->messageLabel->getString(), "This stage is not available");
        EXPECT_FALSE(box->okButton->isVisible());
        EXPECT_TRUE(box->cancelButton->isVisible());

        seconds(0.5f);
        tap(*select->menuItem);
        // The title would come 0.7 s after a press that worked, so 1.5 s without a new scene shows
        // that the press was ignored.
        EXPECT_EQ(nextScene(1.5f), nullptr) << "no scene change while the box is open";
        EXPECT_EQ(select->menuItem->getPosition(), eng::Vec2(1136, 50)) << "the buttons stay in place";
        EXPECT_TRUE(data().currentMapFile.empty()) << "the stage in hand is not changed";

        tap(*box->cancelButton);
        // The screen is free again with the press itself, while the box may take up to half a
        // second to go.
        EXPECT_FALSE(select->busy);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        seconds(0.5f);
        EXPECT_EQ(layerOf<GenericMessageBox>(screen), nullptr) << "the box is gone";
        // A second pick shows that the blocks answer again. The box it opens is left standing, as
        // the next round creates a new scene.
        tap(*select->worldPage->blocks[0]->getMenuItem());
        EXPECT_NE(layerOf<GenericMessageBox>(screen), nullptr) << "picked again, it says so again";
    }
}
