// The stage's frame step, its fixed time step and its four states.
#include "objects/Spike.h"
#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

class FrameLoopTest : public StageTest {
protected:
    // Ten columns, floor on the bottom row; the player spawns standing on it.
    static MapText standingMap() {
        MapText map(floorRows(10, 6));
        map.spawn(160, 96, 544, 96);
        return map;
    }
    static const eng::Vec2 kSpawn;
};

const eng::Vec2 FrameLoopTest::kSpawn(160, 96);

TEST_F(FrameLoopTest, ReadyStageStandsStillUntilTheFirstPress) {
    GameScene& s = play(standingMap().group("Spikes Layer", {{"", 400, 96, {}}}));
    frames(30);
    EXPECT_FALSE(s.inPlay);
    EXPECT_EQ(s.player->getPosition(), kSpawn);
    EXPECT_FLOAT_EQ(s.elapsedTime, 0.0f);
    // Eyes follow the player whatever the state: the spike on its right looks left.
    EXPECT_LT(s.hazardsOf<Spike>().front()->eye->getPositionX(), -9.0f);

    // The press both acts on the player and starts play, in the same frame.
    touchDown(1, inside(*s.rightButton));
    EXPECT_TRUE(s.inPlay);
    frames(1);
    EXPECT_GT(s.player->getPositionX(), kSpawn.x);
    EXPECT_FLOAT_EQ(s.elapsedTime, GameScene::kStep);
}

TEST_F(FrameLoopTest, StepsAFixedTimeWhateverTheFrameTime) {
    GameScene& s = play(standingMap());
    s.startGame();
    director().stepFrame(0.5f);
    EXPECT_FLOAT_EQ(s.elapsedTime, 0.0167f);
    director().stepFrame(0.001f);
    EXPECT_FLOAT_EQ(s.elapsedTime, 0.0167f * 2);
    char expected[64];
    std::snprintf(expected, sizeof expected, "00.03 / %05.2f / --.--", static_cast<double>(s.medalTime));
    EXPECT_EQ(s.timerLabel->getString(), expected);
}

TEST_F(FrameLoopTest, FallingOutOfTheStageDiesWithoutTimingTheFatalStepThenRestartsInPlace) {
    MapText map(std::vector<std::string>(6, std::string(10, '.')));
    map.spawn(160, 300, 544, 300);
    GameScene& s = play(map);
    s.startGame();
    int step = 0;
    float timedBefore = 0.0f;
    while (!s.dead && step < 600) {
        timedBefore = s.elapsedTime;
        frames(1);
        ++step;
    }
    ASSERT_TRUE(s.dead);
    EXPECT_LE(s.player->getPositionY(), GameScene::kFallLimit);
    // The fall check comes before the timer: the step that died was not timed.
    EXPECT_FLOAT_EQ(s.elapsedTime, timedBefore);
    EXPECT_FALSE(s.inPlay);
    EXPECT_FALSE(s.player->isVisible());
    EXPECT_EQ(effectCount("die-0.mp3"), 1);

    seconds(1.2f);
    EXPECT_TRUE(s.dead) << "the banner runs 1.3 s before the restart";
    seconds(0.15f);
    EXPECT_FALSE(s.dead || s.inPlay || s.cleared);
    EXPECT_TRUE(s.player->isVisible());
    EXPECT_EQ(s.player->getPosition(), eng::Vec2(160, 300));
    EXPECT_FLOAT_EQ(s.elapsedTime, 0.0f);
    EXPECT_TRUE(s.controlsEnabled);
}

TEST_F(FrameLoopTest, ClearAndDeathInOneStepOnlyClears) {
    // The exit and a spike both sit on the spawn point.
    MapText map(floorRows(10, 6));
    map.spawn(160, 96, 160, 96).group("Spikes Layer", {{"", 160, 96, {}}});
    GameScene& s = play(map);
    s.startGame();
    frames(1);
    EXPECT_TRUE(s.cleared);
    EXPECT_FALSE(s.dead);
    EXPECT_FALSE(s.inPlay);
    EXPECT_EQ(effectCount("hinnng.mp3"), 1);
    EXPECT_EQ(effectCount("die-0.mp3"), 0);
}

TEST_F(FrameLoopTest, NoTransitionsOutsideTheStateTable) {
    GameScene& s = play(standingMap());
    s.gameOver();  // Ready: nothing
    EXPECT_FALSE(s.dead);

    s.startGame();
    s.stageClear();
    ASSERT_TRUE(s.cleared);
    s.startGame();
    s.gameOver();
    EXPECT_FALSE(s.inPlay || s.dead) << "Cleared is final for the scene";
}

TEST_F(FrameLoopTest, DeadRefusesStartAndClearUntilTheRestart) {
    GameScene& s = play(standingMap());
    s.startGame();
    s.gameOver();
    ASSERT_TRUE(s.dead);
    s.startGame();
    s.stageClear();
    EXPECT_FALSE(s.inPlay || s.cleared);
    // Every call still asks the ad plug-in to show its placements.
    EXPECT_TRUE(eng::LogSink::contains("\n\n\n\n============ AD SHOW CALL ==========="));
    // (The log keeps a line without its trailing newlines.)
    EXPECT_TRUE(eng::LogSink::contains("============ AD SHOW END ==========="));
}

TEST_F(FrameLoopTest, CameraPlacesTheSpawnAtTheScreenCentreAtOnce) {
    GameScene& s = play(standingMap());
    EXPECT_EQ(s.worldLayer->getPosition(), eng::Vec2(1136, 640) - kSpawn);
    EXPECT_NE(s.worldLayer->getActionByTag(GameScene::kCameraTag), nullptr);
}

} // namespace
} // namespace stagetest
