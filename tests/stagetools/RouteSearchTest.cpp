#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HeldControls.h"
#include "HeadlessGame.h"
#include "InputTolerance.h"
#include "ReplayRunner.h"
#include "RouteSearch.h"

using stagetools::HeldControls;
using stagetools::Replay;

TEST(HeldControls, SlidingBetweenRunStripsReleasesFirst) {
    const HeldControls left(HeldControls::Run::Left, true);
    const HeldControls right(HeldControls::Run::Right, false);
    const std::vector<Replay::Event> expected{{9, false, Replay::Control::Left},
                                              {9, true, Replay::Control::Right},
                                              {9, false, Replay::Control::Jump}};
    EXPECT_EQ(left.eventsTo(right, 9), expected);
    EXPECT_TRUE(left.eventsTo(left, 9).empty());

    std::vector<Replay::Event> run{{0, true, Replay::Control::Left}, {3, true, Replay::Control::Jump}};
    EXPECT_EQ(HeldControls::after(run), left);
    for (const Replay::Event& event : left.eventsTo(right, 9)) run.push_back(event);
    EXPECT_EQ(HeldControls::after(run), right);
}

TEST(RouteSearch, FindsTheExitOfAFlatStageAndTheRouteReplays) {
    stagetools::HeadlessGame game(QR_TEST_DATA, false);
    stagetools::RouteSearch::Options options;
    options.mapFile = "flat.tmx";
    options.beamWidth = 8;
    options.workers = 2;
    options.maxFrames = 600;
    std::string error;
    const std::optional<stagetools::RouteSearch::Outcome> outcome = stagetools::RouteSearch(options).run(&error);
    ASSERT_TRUE(outcome) << error;
    ASSERT_TRUE(outcome->found) << "closest run ends " << outcome->distance << " tiles away";
    EXPECT_GT(outcome->simulatedFrames, 0);

    stagetools::ReplayRunner runner;
    const std::optional<stagetools::ReplayRunner::Result> result = runner.run(outcome->replay, &error);
    ASSERT_TRUE(result) << error;
    EXPECT_TRUE(result->cleared) << result->line();
    EXPECT_EQ(result->frames, outcome->frames);
}

TEST(RouteSearch, ReachesATargetRegionAndStopsThere) {
    stagetools::HeadlessGame game(QR_TEST_DATA, false);
    stagetools::RouteSearch::Options options;
    options.mapFile = "flat.tmx";
    options.nega = true;
    options.beamWidth = 8;
    options.workers = 2;
    options.maxFrames = 600;
    // A column of air left of the middle; the Nega run starts on the right.
    options.target = eng::Rect(1200, 128, 64, 400);
    std::string error;
    const std::optional<stagetools::RouteSearch::Outcome> outcome = stagetools::RouteSearch(options).run(&error);
    ASSERT_TRUE(outcome) << error;
    ASSERT_TRUE(outcome->found);
    EXPECT_EQ(outcome->replay.untilFrame, outcome->frames);

    stagetools::ReplayRunner runner;
    ASSERT_TRUE(runner.run(outcome->replay, &error)) << error;
    const stagetools::PathPoint end = runner.path().back();
    EXPECT_NEAR(end.x, 1232.0f, 100.0f);
}

// keyed.tmx: a walled floor with the exit right of the start, two keys left
// of the start, one on the way and one past the exit. Heading straight for
// the exit finds it locked; the route must fetch all four keys first.
TEST(RouteSearch, TakesTheFourExitKeysBeforeTheExit) {
    stagetools::HeadlessGame game(QR_TEST_DATA, false);
    stagetools::RouteSearch::Options options;
    options.mapFile = "keyed.tmx";
    options.beamWidth = 8;
    options.workers = 2;
    options.maxFrames = 1800;
    std::string error;
    const std::optional<stagetools::RouteSearch::Outcome> outcome = stagetools::RouteSearch(options).run(&error);
    ASSERT_TRUE(outcome) << error;
    ASSERT_TRUE(outcome->found) << "closest run ends " << outcome->distance << " tiles away, "
                                << outcome->pickupsLeft << " keys left";

    stagetools::ReplayRunner runner;
    const std::optional<stagetools::ReplayRunner::Result> result = runner.run(outcome->replay, &error);
    ASSERT_TRUE(result) << error;
    EXPECT_TRUE(result->cleared) << result->line();
    float left = 1.0e9f;
    float right = -1.0e9f;
    for (const stagetools::PathPoint& p : runner.path()) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_LT(left, 400.0f) << "the leftmost key is at 300";
    EXPECT_GT(right, 3200.0f) << "the key past the exit is at 3300";
}

// pits.tmx: a floor with two pits three tiles wide and a spike between them.
// The plain search's route takes off at the last frame a jump clears; the
// relaxed one must leave no input whose shift by a frame either way both lose.
TEST(RouteSearch, ARelaxedRouteHasNoFramePerfectInput) {
    stagetools::HeadlessGame game(QR_TEST_DATA, false);
    stagetools::RouteSearch::Options options;
    options.mapFile = "pits.tmx";
    options.beamWidth = 8;
    options.workers = 2;
    options.maxFrames = 600;
    options.relaxed = true;
    std::string error;
    const std::optional<stagetools::RouteSearch::Outcome> outcome = stagetools::RouteSearch(options).run(&error);
    ASSERT_TRUE(outcome) << error;
    ASSERT_TRUE(outcome->found) << "closest run ends " << outcome->distance << " tiles away";

    stagetools::ReplayRunner runner;
    stagetools::InputTolerance tolerance(runner);
    const std::optional<stagetools::InputTolerance::ToleranceReport> report =
        tolerance.tolerance(outcome->replay, 1, &error);
    ASSERT_TRUE(report) << error;
    EXPECT_TRUE(report->original.cleared) << report->original.line();
    EXPECT_TRUE(report->framePerfect.empty()) << stagetools::InputTolerance::describe(outcome->replay, *report);
}
