// A committed stage's best run, as the game keeps it, played back by the
// replay tool's runner and watched as a spectator watches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"
#include "engine/core/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/BestRuns.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"

namespace {

namespace fs = std::filesystem;

// Both tests play the same cases through the stage scene, which leaves a best run behind, and then
// read it back with BestRuns::load. One plays that record through the plain simulation and
// compares the result line and the figure, frame by frame. The other hands it to a watch scene and
// compares the player's data and the stored files before and after. The scene run has to come
// first in each case, since the record under test comes from it.
const fs::path kProofs = QR_TEST_DATA;
const fs::path kDeaths = fs::path(QR_TEST_DATA).parent_path() / "fixture" / "deaths";
const fs::path kMaps = QR_STAGE_MAPS;

// EXPECT is used because ASSERT cannot appear in a function that returns a value. A failed load
// marks the test as failed and yields a default replay.
stagetools::Replay load(const fs::path& file) {
    std::string error;
    std::optional<stagetools::Replay> replay = stagetools::Replay::loadFromFile(file.string(), &error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(stagetools::Replay{});
}

// A death first, then, once the stage has restarted, a clearing run.
stagetools::Replay deathThenClear() {
    // The map, set and character stay those of the death replay, since only events are taken from
    // the clearing one.
    stagetools::Replay replay = load(kDeaths / "rover-w1s5.replay");
    replay.untilFrame = 0;
    const stagetools::Replay clear = load(kProofs / "w1s5-nega-fast-relaxed.replay");
    // An input on frame 30 of the clearing replay lands on frame 430 here. The appended events
    // stay in frame order as long as the death replay's last input comes no later than the first
    // shifted one.
    constexpr int kAfterTheRestart = 400;
    for (stagetools::Replay::Event event : clear.events) {
        event.frame += kAfterTheRestart;
        replay.events.push_back(event);
    }
    return replay;
}

// Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an empty
// string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// World and stage count from zero, so w1s5 is world 0, stage 4. The playback test checks the
// number of deaths against the run.
struct Case {
    const char* what;
    stagetools::Replay replay;
    int world;
    int stage;
    int deaths;
};

class BestRunTest : public ::testing::Test {
protected:
    BestRunTest() : game_(kMaps.string(), false) {}

    // The check sits here because a constructor cannot use ASSERT. A fatal failure in SetUp keeps
    // the test body from running.
    void SetUp() override { ASSERT_TRUE(game_.ok()) << game_.error(); }

    static std::vector<Case> cases() {
        return {{"a clean clear", load(kProofs / "w1s1-normal-fast.replay"), 0, 0, 0},
                {"a Nega clear", load(kProofs / "w1s2-nega-fast-relaxed.replay"), 0, 1, 0},
                {"a clear after a death", deathThenClear(), 0, 4, 1}};
    }

    // As the game plays it (through the stage scene, which keeps the run),
    // or as the replay tool does (the stage's plain simulation).
    stagetools::ReplayRunner::Result run(const stagetools::Replay& replay, bool throughScene) {
        // The runner is shared by the runs of a test, so the way to play is set again for each
        // one.
        runner.playThroughScene(throughScene);
        std::string error;
        const std::optional<stagetools::ReplayRunner::Result> result = runner.run(replay, &error);
        EXPECT_TRUE(result) << error;
        return result.value_or(stagetools::ReplayRunner::Result{});
    }

    stagetools::ReplayRunner runner;

private:
    stagetools::HeadlessGame game_;
};

// The run a clear keeps is a replay the tool plays to the same result, and
// its figure frames are the tool's path of the clearing attempt.
TEST_F(BestRunTest, KeptRunPlaysBackToTheSameResultAndPath) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const stagetools::ReplayRunner::Result played = run(c.replay, true);
        ASSERT_TRUE(played.cleared);
        EXPECT_EQ(played.deaths, c.deaths);
        const std::optional<RunRecord> kept = BestRuns::load(c.world, c.stage, c.replay.nega);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->character, c.replay.character);

        // This run must be the last one before runner.path() is read below, so that the path
        // belongs to the playback of the kept record.
        const stagetools::ReplayRunner::Result again = run(*kept, false);
        EXPECT_EQ(again.line(), played.line());
        std::map<int, stagetools::PathPoint> path;
        // Indexed by frame number, so that a figure frame finds its point without the two lists
        // having to match position by position.
        for (const stagetools::PathPoint& point : runner.path()) path[point.frame] = point;
        for (const RunRecord::FigureFrame& frame : kept->figure) {
            // Checked before the lookups below, because operator[] would quietly insert a default
            // point for a missing frame.
            ASSERT_EQ(path.count(frame.frame), 1u) << "frame " << frame.frame;
            // The tool's coordinate goes through the same conversion as the kept one, so the two
            // can be compared exactly.
            EXPECT_EQ(frame.x, RunRecord::keptCoordinate(path[frame.frame].x)) << "frame " << frame.frame;
            EXPECT_EQ(frame.y, RunRecord::keptCoordinate(path[frame.frame].y)) << "frame " << frame.frame;
        }
        EXPECT_EQ(kept->figure.back().frame, again.frames) << "to the clearing frame";
    }
}

// A watched run ends as the tool says it does, and leaves the player's own
// records, best run and choices as they were.
TEST_F(BestRunTest, WatchedRunClearsAsTheToolSaysAndKeepsNothing) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const stagetools::ReplayRunner::Result played = run(c.replay, true);
        const std::optional<RunRecord> kept = BestRuns::load(c.world, c.stage, c.replay.nega);
        ASSERT_TRUE(kept);

        DataManager& data = DataManager::getInstance();
        // The player's choices are set apart from the watched run: world 3, stage 6 is none of the
        // cases, and the set is the opposite one. If the watch wrote its own stage or set over
        // them, the checks at the end would see it.
        data.stageState.fill(0);
        data.stageState[0] = DataManager::kUnlockedFlag;
        data.negaStageState = data.stageState;
        data.currentWorld = 3;
        data.currentStage = 6;
        data.isNega = !c.replay.nega;
        data.selectedChar = 11;
        // Saved before the two files are read, so that the snapshot holds the values just set.
        data.saveData();
        const std::string storeBefore = fileText(eng::KeyValueStore::getInstance().filePath());
        const std::string keptBefore = fileText(BestRuns::fileFor(c.world, c.stage, c.replay.nega));

        stagetools::HeadlessGame::resetDirector();
        eng::RefPtr<eng::Scene> scene = GameScene::createWatchScene(*kept);
        ASSERT_TRUE(scene);
        // A plain pointer into the scene's children, valid only while the scene lives. The checks
        // through it therefore come before scene.reset().
        auto* stage = dynamic_cast<GameScene*>(scene->getChildren().front().get());
        EXPECT_EQ(stage->player->characterNumber, kept->character);
        EXPECT_EQ(stage->negaMode, kept->nega);
        EXPECT_EQ(stage->ghostRun.ghost(), nullptr) << "the run itself is watched, not raced";
        EXPECT_FALSE(stage->jumpButton->isVisible());
        eng::Director::getInstance().runWithScene(scene);
        // The limit ends the loop for a watch that never clears: a run of 600 frames gets at most
        // 610 steps. The ten spare frames do not loosen the test, as stepsDone() must still equal
        // the played frames exactly.
        for (int frame = 0; frame < played.frames + 10 && !stage->cleared; ++frame) {
            eng::Director::getInstance().stepFrame(1.0f / 60.0f);
        }
        EXPECT_TRUE(stage->cleared);
        EXPECT_TRUE(stage->watchedRun->finished());
        EXPECT_EQ(stage->watchedRun->stepsDone(), played.frames);
        EXPECT_FLOAT_EQ(stage->elapsedTime, played.time);
        // Another second of frames gives whatever follows a clear the time to run before the data
        // and files are compared.
        for (int frame = 0; frame < 60; ++frame) eng::Director::getInstance().stepFrame(1.0f / 60.0f);

        EXPECT_EQ(data.currentWorld, 3);
        EXPECT_EQ(data.currentStage, 6);
        EXPECT_EQ(data.isNega, !c.replay.nega);
        EXPECT_EQ(data.selectedChar, 11);
        EXPECT_EQ(fileText(eng::KeyValueStore::getInstance().filePath()), storeBefore);
        EXPECT_EQ(fileText(BestRuns::fileFor(c.world, c.stage, c.replay.nega)), keptBefore);
        // The test's own reference goes first, then the Director is reset, so the next case does
        // not start with this scene.
        scene.reset();
        stagetools::HeadlessGame::resetDirector();
    }
}

} // namespace
