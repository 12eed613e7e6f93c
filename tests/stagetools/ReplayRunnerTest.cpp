/*
 * Plays short replays written as text on a flat test map and checks the result and the path the
 * runner keeps. The fixture holds one headless game and one runner for each test; its run helper
 * parses the text, plays it and hands back the result, while the path is read from the runner
 * afterwards and belongs to the latest run. The last test formats a hand-filled result without
 * playing anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessGame.h"
#include "Replay.h"
#include "ReplayRunner.h"

using stagetools::Replay;
using stagetools::ReplayRunner;

namespace {

// flat.tmx: a long floor; StartPoint on the left, EndPoint on the right,
// two gems and the trophy on the way at running height.
class ReplayRunnerTest : public ::testing::Test {
protected:
    ReplayRunnerTest() : game_(QR_TEST_DATA, false) {}

    static Replay parse(const std::string& text) {
        std::string error;
        std::optional<Replay> replay = Replay::parse(text, "test", &error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(Replay{});
    }

    // A run that cannot start is recorded as a failure and gives a default result, so the caller's
    // own checks still go on.
    ReplayRunner::Result run(const std::string& text) {
        std::string error;
        const std::optional<ReplayRunner::Result> result = runner.run(parse(text), &error);
        EXPECT_TRUE(result) << error;
        return result.value_or(ReplayRunner::Result{});
    }

    ReplayRunner runner;

private:
    // No test calls it; it is held so that a started game exists for as long as the fixture does.
    stagetools::HeadlessGame game_;
};

} // namespace

TEST_F(ReplayRunnerTest, RunningRightClearsWithEveryPickupAndTheSameResultEachTime) {
    const std::string text = "map flat.tmx\nset normal\nchar 0\n0 press right\n";
    const ReplayRunner::Result first = run(text);
    // Copied, because the second run's path is read from the same runner and the two have to be
    // compared.
    const std::vector<stagetools::PathPoint> firstPath = runner.path();
    const ReplayRunner::Result second = run(text);
    EXPECT_TRUE(first.cleared) << first.line();
    EXPECT_EQ(first.deaths, 0);
    EXPECT_EQ(first.gems, 2);
    EXPECT_EQ(first.gemTotal, 2);
    EXPECT_TRUE(first.trophy);
    EXPECT_EQ(first.line(), second.line());
    ASSERT_EQ(firstPath.size(), runner.path().size());
    // Exact equality on purpose: the same inputs must give the same floats, with no tolerance for
    // drift.
    for (std::size_t i = 0; i < firstPath.size(); ++i) {
        EXPECT_EQ(firstPath[i].x, runner.path()[i].x) << "frame " << firstPath[i].frame;
        EXPECT_EQ(firstPath[i].y, runner.path()[i].y) << "frame " << firstPath[i].frame;
    }
}

TEST_F(ReplayRunnerTest, NegaStartsAtTheEndPoint) {
    const ReplayRunner::Result result = run("map flat.tmx\nset nega\nchar 0\n0 press left\n");
    EXPECT_TRUE(result.cleared) << result.line();
    EXPECT_GT(runner.path().front().x, 2000.0f);
    EXPECT_LT(runner.path().back().x, 1000.0f);
}

// Walking off the map's left edge is a fall; the stage restarts in place and
// the player then stands still, as no control is pressed again.
TEST_F(ReplayRunnerTest, AFallIsCountedAndTheRunGoesOnUntilItsLastFrame) {
    const ReplayRunner::Result result = run("map flat.tmx\nset normal\nchar 0\nuntil 400\n0 press left\n");
    EXPECT_FALSE(result.cleared);
    EXPECT_EQ(result.deaths, 1);
    EXPECT_EQ(result.frames, 400);
    // Finding the text at position 0 makes this a prefix check, so the line may go on after the
    // frame count.
    EXPECT_EQ(result.line().rfind("cleared=0 time=00.00 gems=0/2 trophy=0 medal=0 deaths=1 frames=400", 0), 0u)
        << result.line();
    int attempts = 0;
    // Each point that opens an attempt adds 1: one for the start and one for the restart after the
    // fall, so one death gives 2.
    for (const stagetools::PathPoint& p : runner.path()) attempts += p.newAttempt;
    EXPECT_EQ(attempts, 2);
}

TEST_F(ReplayRunnerTest, AMissingMapIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(runner.run(parse("map no-such-stage.tmx\nset normal\nchar 0\n"), &error));
    EXPECT_NE(error.find("no-such-stage.tmx"), std::string::npos) << error;
}

TEST(ReplayResult, LineFormat) {
    ReplayRunner::Result result;
    result.cleared = true;
    // Shown with two decimals and padded with a zero to five characters: 8.523 becomes 08.52.
    result.time = 8.523f;
    result.gems = 5;
    result.gemTotal = 6;
    result.trophy = true;
    result.medal = true;
    result.frames = 512;
    EXPECT_EQ(result.line(), "cleared=1 time=08.52 gems=5/6 trophy=1 medal=1 deaths=0 frames=512");
    result.time = 123.456f;
    // Five characters is a minimum, so 123.456 takes six and is not cut. With the 15 characters
    // before it, that makes the 21 compared.
    EXPECT_EQ(result.line().substr(0, 21), "cleared=1 time=123.46");
}
