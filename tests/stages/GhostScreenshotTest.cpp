// A picture for a reviewer: a committed stage raced against its best run,
// written to race-screens/ in the test's working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"
#include "StageSession.h"
#include "engine/core/Director.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"
#include "support/ReviewScreens.h"

namespace {

namespace fs = std::filesystem;

// One replay is run to leave a best run behind, then a second replay is stepped by hand in a
// session with the ghost switched on. The picture is taken when the player and the ghost are far
// enough apart to tell from each other. The best run has to be kept, and the ghost switched on,
// before the session starts, because the ghost is looked up right after the start.
const fs::path kProofs = QR_TEST_DATA;
const fs::path kMaps = QR_STAGE_MAPS;

stagetools::Replay load(const std::string& name) {
    std::string error;
    std::optional<stagetools::Replay> replay = stagetools::Replay::loadFromFile((kProofs / name).string(), &error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(stagetools::Replay{});
}

// World 1 stage 1: the relaxed run, in another character, kept as the
// best; then the fast run raced against it, pictured once the two part.
TEST(GhostScreenshotTest, StageRacedAgainstItsBestRun) {
    stagetools::HeadlessGame game(kMaps.string(), false);
    ASSERT_TRUE(game.ok()) << game.error();
    stagetools::Replay kept = load("w1s1-normal-relaxed.replay");
    // Changed in memory only. The check for 21 on the ghost below shows that the figure takes its
    // character from the kept run.
    kept.character = 21;
    stagetools::ReplayRunner runner;
    runner.playThroughScene(true);
    std::string error;
    const std::optional<stagetools::ReplayRunner::Result> result = runner.run(kept, &error);
    ASSERT_TRUE(result && result->cleared) << error;

    testsupport::ReviewScreens screens;
    // The skip returns from the test here, after the kept run has already been checked.
    if (!screens.open("race screens", eng::Size(2272, 1280), "race-screens")) GTEST_SKIP() << "no headless video";
    const stagetools::Replay fast = load("w1s1-normal-fast.replay");
    DataManager::getInstance().ghostOn = 1;
    {
        // The session lives in its own block, so it is gone before the screens are closed. The
        // ghost pointer below comes from its scene and must not outlive it.
        stagetools::StageSession session;
        ASSERT_TRUE(session.start({fast.mapFile, fast.nega, fast.character, true}, &error)) << error;
        constexpr float kApart = 250.0f;
        constexpr int kLastFrame = 1200;
        const GhostFigure* ghost = session.scene().ghostRun.ghost();
        ASSERT_NE(ghost, nullptr);
        std::size_t next = 0;
        // The loop ends at the gap, at the clear or at frame 1200, whichever comes first. The last
        // check in the block fails if it ended with the gap still too short.
        while (session.frame() < kLastFrame && !session.scene().cleared &&
               session.playerPosition().distance(ghost->figure().getPosition()) < kApart) {
            // Applies the inputs that are due before the step. With events on frames 10, 10 and
            // 25, frame 10 applies both of the first two and leaves next at the third. This relies
            // on the events being in frame order.
            for (; next < fast.events.size() && fast.events[next].frame <= session.frame(); ++next) {
                session.apply(fast.events[next].control, fast.events[next].press);
            }
            session.step();
        }
        screens.shoot("w1s1-ghost");
        EXPECT_TRUE(ghost->figure().isVisible());
        EXPECT_EQ(ghost->figure().characterNumber, 21);
        EXPECT_GT(session.playerPosition().distance(ghost->figure().getPosition()), kApart) << "apart on the picture";
    }
    screens.close();
}

} // namespace
