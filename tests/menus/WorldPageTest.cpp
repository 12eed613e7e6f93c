/*
 * Checks a single world page of the stage select: its titles, the grid of blocks, the badge
 * colours and what a tap does. Most tests take a detached page from page() and read its blocks
 * directly, while those that need touches or movement first put the page into a running scene. The
 * shared data() store feeds the page, so a test sets the store up before building what reads it.
 * The last test goes through the whole stage select to the stage scene.
 */
#include "engine/core/Log.h"
#include "menus/StageSelect.h"
#include "menus/StageSelectWorldLayer.h"
#include "stage/GameScene.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

constexpr eng::Color3B kGrey{75, 75, 75};

class WorldPageTest : public menutest::MenuTest {
protected:
    // The page is not attached to any scene, so it neither animates nor takes touches until a test
    // adds it to one. Worlds count from 1 here.
    eng::RefPtr<StageSelectWorldLayer> page(int world) {
        eng::RefPtr<StageSelectWorldLayer> result = StageSelectWorldLayer::create();
        result->initWorld(world);
        return result;
    }
    // Stages count from 1 while the vector counts from 0, so stage 1 reads blocks[0]. A stage of 0
    // would become a huge index after the cast.
    static StageSelectBlock& block(StageSelectWorldLayer& page, int stage) {
        return *page.blocks[static_cast<std::size_t>(stage - 1)];
    }
};

TEST_F(WorldPageTest, WorldTitlesOfBothSets) {
    const char* const normal[] = {"WORLD 1 - NOT FOR NOOBS",     "WORLD 2 - GIVING UP YET?",
                                  "WORLD 3 - STILL HERE?",       "WORLD 4 - IMPRESSIVE, A LIL",
                                  "WORLD 5 - HAVE YOU PAID?",    "WORLD 6 - YOU MANIAC YOU"};
    const char* const nega[] = {"WORLD -1 - SAME YET DIFFERENT", "WORLD -2 - HAVING FUN?",
                                "WORLD -3 - RATE THIS GAME!",    "WORLD -4 - BEAT MY MEDAL TIME",
                                "WORLD -5 - IF YOU CAN",         "WORLD -6 - CONGRATS"};
    // The same world number gives a different title in each set, because the flag in the store
    // picks the table and world - 1 picks the entry.
    for (bool isNega : {false, true}) {
        data().isNega = isNega;
        for (int world = 1; world <= 6; ++world) {
            EXPECT_EQ(StageSelectWorldLayer::getWorldTitle(world), (isNega ? nega : normal)[world - 1]);
        }
        EXPECT_EQ(StageSelectWorldLayer::getWorldTitle(0), "something is wrong");
        EXPECT_EQ(StageSelectWorldLayer::getWorldTitle(7), "something is wrong");
    }
    data().isNega = true;
    EXPECT_EQ(page(4)->titleLabel->getString(), "WORLD -4 - BEAT MY MEDAL TIME");
}

TEST_F(WorldPageTest, GridOfTwoRowsOfFourWaitingOneScreenToTheRight) {
    eng::RefPtr<StageSelectWorldLayer> world2 = page(2);
    ASSERT_EQ(world2->blocks.size(), 8u);
    for (int stage = 1; stage <= 8; ++stage) {
        StageSelectBlock& b = block(*world2, stage);
        const int row = (stage - 1) / 4;
        const int column = (stage - 1) % 4;
        // Blocks are 330 apart both ways, and the last 2272 is the one-screen offset. Stage 6 has
        // row 1 and column 1, so it waits at x = 641 + 330 + 2272 = 3243 and y = 790 - 330 = 460.
        const eng::Vec2 place(1136 - 495 + 330 * column + 2272, 640 + 150 - 330 * row);
        EXPECT_EQ(b.getPosition(), place) << stage;
        // The menu item that takes the touch is a node of its own and must lie exactly on the
        // block's picture.
        EXPECT_EQ(b.getMenuItem()->getPosition(), place) << stage;
        EXPECT_EQ(b.getTag(), stage + 8875);
        EXPECT_EQ(b.getMenuItem()->getTag(), stage);
        EXPECT_EQ(b.numberLabel->getString(), "2-" + std::to_string(stage));
    }
    EXPECT_EQ(world2->titleLabel->getPosition(), eng::Vec2(1136 + 2272, 1280 - 120));
}

TEST_F(WorldPageTest, FreshStoreOpensOnlyTheFirstStage) {
    data().loadData();
    eng::RefPtr<StageSelectWorldLayer> world1 = page(1);
    StageSelectBlock& first = block(*world1, 1);
    EXPECT_TRUE(first.getMenuItem()->isEnabled());
    EXPECT_EQ(first.numberLabel->getColor(), eng::Color3B::white());
    // Being open and being cleared are separate states: stage 1 can be played, yet its four badges
    // stay grey.
    for (eng::Sprite* badge : {first.clearBadge.get(), first.trophyBadge.get(), first.gemBadge.get(),
                               first.timeBadge.get()}) {
        EXPECT_EQ(badge->getColor(), kGrey);
    }
    for (int stage = 2; stage <= 8; ++stage) {
        StageSelectBlock& locked = block(*world1, stage);
        EXPECT_FALSE(locked.getMenuItem()->isEnabled()) << stage;
        EXPECT_EQ(locked.numberLabel->getColor(), kGrey);
        EXPECT_EQ(locked.timeBadge->getColor(), kGrey);
    }
}

TEST_F(WorldPageTest, BadgeTintsFromThePackedRecord) {
    struct Case {
        std::int32_t record;
        eng::Color3B clear, trophy, gem, time;
    };
    // The record is read by decimal digits. 10000 opens the block and lights nothing, and going
    // from 11011 to 11111 sets the hundreds digit, which changes the trophy alone.
    const Case cases[] = {
        {11011, {0, 255, 0}, kGrey, {15, 95, 235}, {255, 255, 235}},
        {11111, {0, 255, 0}, {235, 145, 23}, {15, 95, 235}, {255, 255, 235}},
        {10000, kGrey, kGrey, kGrey, kGrey},
    };
    for (const Case& c : cases) {
        eng::RefPtr<StageSelectBlock> b = StageSelectBlock::create(1, 1, false, false, false, false);
        b->setUnlock(c.record);
        EXPECT_TRUE(b->getMenuItem()->isEnabled());
        EXPECT_EQ(b->clearBadge->getColor(), c.clear) << c.record;
        EXPECT_EQ(b->trophyBadge->getColor(), c.trophy) << c.record;
        EXPECT_EQ(b->gemBadge->getColor(), c.gem) << c.record;
        EXPECT_EQ(b->timeBadge->getColor(), c.time) << c.record;
    }
    // The set-up's own flags use the brighter clear green.
    eng::RefPtr<StageSelectBlock> flagged = StageSelectBlock::create(1, 1, true, true, true, true);
    EXPECT_EQ(flagged->clearBadge->getColor(), eng::Color3B(12, 245, 23));
}

TEST_F(WorldPageTest, ALockedBlockTakesNoTouch) {
    data().loadData();
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<StageSelectWorldLayer> world1 = page(1);
    scene->addChild(world1);
    director().runWithScene(scene);
    // The page waits one screen to the right, so it has to come in and settle first. Otherwise the
    // tap would miss the block for being off screen and prove nothing about the lock.
    world1->animateComponentsIn(false);
    seconds(1.5f);
    tap(*block(*world1, 2).getMenuItem());
    frames(2);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(data().currentMapFile.empty());
}

TEST_F(WorldPageTest, EntryFromTheLeftComesInOneBlockAfterAnother) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<StageSelectWorldLayer> world1 = page(1);
    scene->addChild(world1);
    director().runWithScene(scene);
    // The resting place is the waiting place less one screen: block 1 goes from x = 2913 to 641.
    const eng::Vec2 place1 = block(*world1, 1).getPosition() - eng::Vec2(2272, 0);
    const eng::Vec2 place2 = block(*world1, 2).getPosition() - eng::Vec2(2272, 0);
    // Entry from the left first moves the blocks to the other side at once, so block 1 starts at
    // 641 - 2272 = -1631.
    world1->animateComponentsIn(true);
    EXPECT_EQ(block(*world1, 1).getPosition(), place1 - eng::Vec2(2272, 0));
    seconds(0.36f);
    EXPECT_EQ(block(*world1, 1).getPosition(), place1);
    EXPECT_LT(block(*world1, 2).getPositionX(), place2.x) << "the second block is still on its way";
    // Item and picture must agree in mid-flight too, not just at rest.
    EXPECT_EQ(block(*world1, 2).getMenuItem()->getPosition(), block(*world1, 2).getPosition());
    seconds(0.8f);
    for (int stage = 1; stage <= 8; ++stage) {
        EXPECT_EQ(block(*world1, stage).getMenuItem()->getPosition(), block(*world1, stage).getPosition());
    }
    EXPECT_NEAR(world1->titleLabel->getPositionX(), 1136, 0.01f);
}

// Block 3-5 in the Nega set: the three stage fields, the log line, and the
// stage scene 0.65 s later.
TEST_F(WorldPageTest, PickingBlockThreeFiveInTheNegaSet) {
    provideStageMap("w3s5.tmx");
    data().loadData();
    data().isNega = true;
    data().currentWorld = 2;
    // World and stage are stored from 0, so block 3-5 is world 2, stage 4, and its record sits at
    // 2 * 8 + 4 = 20. The value 10000 opens it.
    data().negaStageState[2 * 8 + 4] = 10000;
    StageSelect* select = show<StageSelect>(StageSelect::createScene());
    ASSERT_NE(select, nullptr);
    seconds(2.0f);
    StageSelectBlock& b = *select->worldPage->blocks[4];
    ASSERT_EQ(b.numberLabel->getString(), "3-5");
    const int clicksBefore = clicks();
    tap(*b.getMenuItem());
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_TRUE(eng::LogSink::contains("load w3s5"));
    EXPECT_EQ(data().currentWorld, 2);
    EXPECT_EQ(data().currentStage, 4);
    EXPECT_EQ(data().currentMapFile, "w3s5.tmx");
    EXPECT_TRUE(data().isNega);

    seconds(0.6f);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(layerOf<GameScene>(nextScene()), nullptr);
}

} // namespace
