#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using eng::FramePacer;

namespace {

constexpr double kInterval = 1.0 / 60.0;

// Runs the pacer for `seconds` of display frames at `hz` (with an optional
// alternating jitter) and returns the steps taken per display frame.
std::vector<int> runDisplay(double hz, double seconds, double jitter = 0.0) {
    FramePacer pacer(kInterval);
    std::vector<int> steps;
    const int frames = static_cast<int>(hz * seconds);
    for (int i = 0; i < frames; ++i) {
        const double wobble = (i % 2 == 0) ? jitter : -jitter;
        steps.push_back(pacer.stepsDueAfter(1.0 / hz + wobble));
    }
    return steps;
}

int total(const std::vector<int>& steps) {
    int sum = 0;
    for (int s : steps) sum += s;
    return sum;
}

} // namespace

TEST(FramePacer, TicksSixtyTimesASecondAtCommonRefreshRates) {
    for (double hz : {60.0, 120.0, 144.0, 59.94, 75.0, 30.0}) {
        const int ticks = total(runDisplay(hz, 10.0));
        EXPECT_NEAR(ticks, 600, 2) << hz << " Hz";
    }
}

TEST(FramePacer, JitteryVsyncAtSixtyHertzStepsOncePerFrame) {
    const std::vector<int> steps = runDisplay(60.0, 5.0, 0.0015);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(steps[i], 1) << "display frame " << i;
    }
}

TEST(FramePacer, FastDisplaysNeverStepTwiceInOneFrame) {
    for (double hz : {120.0, 144.0, 240.0}) {
        for (int s : runDisplay(hz, 3.0)) {
            ASSERT_LE(s, 1) << hz << " Hz";
        }
    }
}

TEST(FramePacer, AHitchIsCaughtUpWithABoundedNumberOfSteps) {
    FramePacer pacer(kInterval);
    EXPECT_EQ(pacer.stepsDueAfter(3 * kInterval), 3);
    // 0.2 s behind would be 12 steps; the catch-up stops at the bound and
    // drops the rest instead of carrying it on.
    EXPECT_EQ(pacer.stepsDueAfter(0.2), FramePacer::kMaxCatchUpSteps);
    EXPECT_EQ(pacer.stepsDueAfter(kInterval), 1);
}

TEST(FramePacer, ALongGapCountsAsAPauseNotAsBacklog) {
    FramePacer pacer(kInterval);
    pacer.stepsDueAfter(0.01);
    EXPECT_EQ(pacer.stepsDueAfter(5.0), 1);
    EXPECT_EQ(FramePacer::plan(0.01, 5.0, kInterval).carry, 0.0);
    EXPECT_EQ(pacer.stepsDueAfter(kInterval), 1);
    // A clock that runs backwards is treated the same way.
    EXPECT_EQ(FramePacer::plan(0.0, -1.0, kInterval).steps, 1);
}

TEST(FramePacer, ResetDropsTheCarry) {
    FramePacer pacer(kInterval);
    EXPECT_EQ(pacer.stepsDueAfter(0.6 * kInterval), 0);
    pacer.reset();
    EXPECT_EQ(pacer.stepsDueAfter(0.6 * kInterval), 0);
}

TEST(FramePacer, FixedStepModeStepsOnceEveryCall) {
    FramePacer pacer(kInterval);
    pacer.setFixedStep(true);
    EXPECT_EQ(pacer.stepsDueAfter(0.0), 1);
    EXPECT_EQ(pacer.stepsDueAfter(10.0), 1);
    EXPECT_EQ(pacer.stepsDue(), 1);
}
