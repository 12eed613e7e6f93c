#include "menus/StageSelect.h"
#include "menus/Title.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

class StageSelectTest : public menutest::MenuTest {
protected:
    StageSelect* open(int currentWorld, bool nega = false) {
        data().currentWorld = currentWorld;
        data().isNega = nega;
        return show<StageSelect>(StageSelect::createScene());
    }
};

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
        EXPECT_EQ(select->nextItem->isEnabled(), c.nextEnabled);
        EXPECT_EQ(select->backItem->isEnabled(), c.backEnabled);
    }
}

TEST_F(StageSelectTest, ButtonsComeInAfterTheirDelay) {
    StageSelect* select = open(0);
    EXPECT_EQ(select->backItem->getPosition(), eng::Vec2(50 - 500, 50));
    seconds(0.5f + 0.75f + 0.36f);
    EXPECT_EQ(select->backItem->getPosition(), eng::Vec2(50, 50));
    EXPECT_EQ(select->menuItem->getPosition(), eng::Vec2(1136, 50));
    EXPECT_EQ(select->nextItem->getPosition(), eng::Vec2(2222, 50));
}

TEST_F(StageSelectTest, NegaBannerShowsOnlyInTheNegaSet) {
    for (bool nega : {false, true}) {
        StageSelect* select = open(0, nega);
        seconds(2.0f);
        const float bannerY = select->negaBanner->getPositionY();
        EXPECT_FLOAT_EQ(bannerY, nega ? 1280 - 240 : 1280 - 240 + 1500) << nega;
    }
}

TEST_F(StageSelectTest, NextPagesAfterTheOldPageLeavesAndTintsTheFill) {
    setTotals(8, 0, 0, 0);
    StageSelect* select = open(0);
    seconds(2.0f);
    EXPECT_EQ(select->backdrop.bgFill->getColor(), eng::Color3B(91, 152, 6));
    const eng::RefPtr<StageSelectWorldLayer> oldPage = select->worldPage;

    tap(*select->nextItem);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(select->world, 2);
    EXPECT_EQ(data().currentWorld, 0) << "paging does not pick a world";
    EXPECT_FALSE(select->nextItem->isEnabled()) << "world 2 needs 16";
    EXPECT_TRUE(select->backItem->isEnabled());
    frames(27);  // 0.45 s
    EXPECT_EQ(select->worldPage, oldPage);
    frames(2);  // past 0.465 s
    ASSERT_FALSE(select->worldPage == oldPage);
    EXPECT_EQ(oldPage->getParent(), nullptr);
    EXPECT_EQ(select->worldPage->world, 2);
    EXPECT_EQ(select->worldPage->getLocalZOrder(), 99);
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
    seconds(0.5f);
    EXPECT_EQ(select->worldPage->world, 1);
    EXPECT_LT(select->worldPage->titleLabel->getPositionX(), 0.0f) << "enters from the left";
}

TEST_F(StageSelectTest, MenuPlaysNoClickAndReturnsToTheTitle) {
    StageSelect* select = open(0);
    seconds(2.0f);
    tap(*select->menuItem);
    EXPECT_EQ(clicks(), 0);
    seconds(0.6f);
    EXPECT_FALSE(director().isInTransition()) << "the title comes 0.7 s after the press";
    EXPECT_NE(layerOf<Title>(nextScene()), nullptr);
}

TEST_F(StageSelectTest, NegaSetWithOnlyNormalClearsPagesThroughLockedWorlds) {
    for (std::int32_t& record : data().stageState) record = 11000;
    data().negaStageState.fill(0);
    data().negaStageState[0] = 10000;
    StageSelect* select = open(0, true);
    seconds(2.0f);
    for (int world = 2; world <= 6; ++world) {
        ASSERT_TRUE(select->nextItem->isEnabled()) << world;
        tap(*select->nextItem);
        seconds(0.5f);
        EXPECT_EQ(select->worldPage->world, world);
        EXPECT_FALSE(select->worldPage->blocks[0]->getMenuItem()->isEnabled());
    }
    EXPECT_FALSE(select->nextItem->isEnabled());
}

TEST_F(StageSelectTest, TwoRoversPatrolTheBottom) {
    StageSelect* select = open(0);
    ASSERT_TRUE(select->rovers[0] && select->rovers[1]);
    EXPECT_EQ(select->rovers[0]->getPosition(), eng::Vec2(256 - 500, 162));
    EXPECT_EQ(select->rovers[1]->getPosition(), eng::Vec2(2039 + 500, 162));
    EXPECT_EQ(select->rovers[0]->getLocalZOrder(), 3);
    frames(30);
    EXPECT_GT(select->rovers[0]->getPositionX(), 256 - 500);
    EXPECT_LT(select->rovers[1]->getPositionX(), 2039 + 500);
}

} // namespace
