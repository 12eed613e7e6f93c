// A stage keeps the run that set its best time and races it as a ghost.
#include <fstream>
#include <sstream>

#include "progress/BestRuns.h"
#include "stage/StageTestSupport.h"

namespace stagetest {
namespace {

const eng::Vec2 kSpawn(160, 96);
constexpr int kMaxFrames = 600;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int linesStartingWith(const std::string& prefix) {
    int count = 0;
    for (const std::string& line : eng::LogSink::lines()) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

class GhostRunTest : public StageTest {
protected:
    // Flat floor, the exit six tiles to the right of the spawn point.
    static MapText runwayMap() {
        MapText map(floorRows(12, 6));
        map.spawn(kSpawn.x, kSpawn.y, 544, 96);
        return map;
    }

    void SetUp() override {
        StageTest::SetUp();
        data().currentMapFile = writeMap(runwayMap());
    }

    // Runs right to the exit; with a pause, lets go for that many frames on
    // the way. Calls `each` after every frame. Returns the clear time.
    template <typename Each>
    float runToExit(int pauseFrames, Each each) {
        GameScene& s = playCurrentMap();
        frames(3);
        s.onRightDown();
        for (int frame = 0; frame < kMaxFrames && !s.cleared; ++frame) {
            if (pauseFrames > 0 && frame == 8) s.onRightUp();
            if (pauseFrames > 0 && frame == 8 + pauseFrames) s.onRightDown();
            frames(1);
            each(s);
        }
        EXPECT_TRUE(s.cleared);
        return s.elapsedTime;
    }
    float runToExit(int pauseFrames) {
        return runToExit(pauseFrames, [](GameScene&) {});
    }

    static std::string bestRunFile() { return BestRuns::fileFor(0, 0, false); }
};

// Each clear in turn on the same stage: the first sets the best and is kept,
// a slower one leaves the kept run as it is, a faster one replaces it.
TEST_F(GhostRunTest, AClearThatSetsABestKeepsItsRunAndASlowerOneLeavesIt) {
    const struct {
        const char* what;
        int pauseFrames;
        bool kept;
    } clears[] = {
        {"the first clear", 20, true},
        {"a slower clear", 40, false},
        {"a clear as slow as the best", 20, false},
        {"a faster clear", 0, true},
    };
    for (const auto& c : clears) {
        SCOPED_TRACE(c.what);
        const std::string before = fileText(bestRunFile());
        const float time = runToExit(c.pauseFrames);
        const std::string after = fileText(bestRunFile());
        if (!c.kept) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_NE(after, before);
        const std::optional<RunRecord> run = BestRuns::load(0, 0, false);
        ASSERT_TRUE(run);
        EXPECT_FALSE(run->figure.empty());
        EXPECT_EQ(run->events.front().frame, 3) << "the first press, at the frame it came";
        EXPECT_EQ(run->figure.size(), static_cast<std::size_t>(std::lround(time / GameScene::kStep)))
            << "a frame for every step of the timer";
        EXPECT_NEAR(run->figure.back().x, stage->player->getPositionX(), 0.005f) << "ends at the exit";
        EXPECT_EQ(data().bestTime[0], static_cast<std::int32_t>(time * 100.0f));
    }
}

// The ghost stands where the run began until the first press, then shows
// the kept run's frame for every frame of play, in its character, and is
// gone past the exit. It changes nothing of the play itself, and adds no
// trail or sound of its own.
TEST_F(GhostRunTest, GhostFollowsTheKeptRunFrameByFrameAndChangesNothing) {
    data().selectedChar = 3;
    runToExit(0);
    const std::optional<RunRecord> best = BestRuns::load(0, 0, false);
    ASSERT_TRUE(best);
    data().selectedChar = 0;

    std::vector<eng::Vec2> withGhost;
    std::vector<std::size_t> nodesWithGhost;
    int checked = 0;
    bool goneAfterTheEnd = false;
    const std::size_t soundsBefore = sound.output.effects.size();
    runToExit(30, [&](GameScene& s) {
        withGhost.push_back(s.player->getPosition());
        nodesWithGhost.push_back(s.worldLayer->getChildren().size());
        const GhostFigure* ghost = s.ghostRun.ghost();
        ASSERT_NE(ghost, nullptr);
        const int step = s.ghostRun.raceStep();
        if (step >= static_cast<int>(best->figure.size())) {
            goneAfterTheEnd = !ghost->figure().isVisible();
            return;
        }
        const RunRecord::FigureFrame& frame = best->figure[static_cast<std::size_t>(step)];
        EXPECT_EQ(ghost->figure().getPosition(), eng::Vec2(frame.x, frame.y)) << "frame " << frame.frame;
        EXPECT_EQ(ghost->figure().figureRoot->getScaleX() < 0.0f, frame.facingRight);
        ++checked;
    });
    EXPECT_EQ(checked, static_cast<int>(best->figure.size()));
    EXPECT_TRUE(goneAfterTheEnd);
    const GhostFigure& ghost = *stage->ghostRun.ghost();
    EXPECT_EQ(ghost.figure().characterNumber, 3) << "the character that set the run";
    EXPECT_EQ(stage->player->characterNumber, 0);
    EXPECT_LT(ghost.figure().getLocalZOrder(), stage->player->getLocalZOrder()) << "under the player";
    EXPECT_EQ(ghost.figure().getOpacity(), GhostFigure::kOpacity);

    const std::size_t soundsWithGhost = sound.output.effects.size() - soundsBefore;

    data().ghostOn = 0;
    std::vector<eng::Vec2> withoutGhost;
    std::vector<std::size_t> nodesWithoutGhost;
    runToExit(30, [&](GameScene& s) {
        EXPECT_EQ(s.ghostRun.ghost(), nullptr) << "switched off";
        withoutGhost.push_back(s.player->getPosition());
        nodesWithoutGhost.push_back(s.worldLayer->getChildren().size() + 1);
    });
    EXPECT_EQ(withGhost, withoutGhost);
    EXPECT_EQ(nodesWithGhost, nodesWithoutGhost) << "the ghost itself and no trail of its own";
    EXPECT_EQ(sound.output.effects.size() - soundsBefore - soundsWithGhost, soundsWithGhost) << "no sound of its own";
}

TEST_F(GhostRunTest, GhostWaitsAtTheStartUntilTheFirstPressAndAgainAfterADeath) {
    runToExit(0);
    const std::optional<RunRecord> best = BestRuns::load(0, 0, false);
    ASSERT_TRUE(best);
    GameScene& s = playCurrentMap();
    frames(10);
    const eng::Vec2 start(best->figure.front().x, best->figure.front().y);
    EXPECT_EQ(s.ghostRun.ghost()->figure().getPosition(), start);
    s.onRightDown();
    frames(5);
    EXPECT_EQ(s.ghostRun.raceStep(), 4);
    s.gameOver();
    frames(10);
    EXPECT_EQ(s.ghostRun.raceStep(), 14) << "the race goes on through the death";
    seconds(1.5f);
    ASSERT_FALSE(s.dead) << "restarted";
    EXPECT_EQ(s.ghostRun.raceStep(), -1);
    EXPECT_EQ(s.ghostRun.ghost()->figure().getPosition(), start);
}

// A damaged run file costs nothing: one log line, no ghost, and the stage
// plays and clears as it would, keeping the new run in its place.
TEST_F(GhostRunTest, DamagedRunFileIsIgnoredWithOneLogLine) {
    runToExit(0);
    const std::string whole = fileText(bestRunFile());
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short at a line's end", whole.substr(0, whole.rfind("figure"))},
        {"cut inside a line", whole.substr(0, whole.rfind("figure") + 12)},
        {"garbage", "\x01\x02 not a run\nfigure\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(bestRunFile(), std::ios::binary | std::ios::trunc) << c.text;
        data().bestTime[0] = 2000;
        data().stageState[0] = 10000;
        eng::LogSink::clear();
        runToExit(0, [](GameScene& s) { EXPECT_EQ(s.ghostRun.ghost(), nullptr); });
        EXPECT_EQ(linesStartingWith("best run:"), 1);
        EXPECT_TRUE(BestRuns::load(0, 0, false)) << "the clear kept its own run";
    }
}

} // namespace
} // namespace stagetest
