/*
 * Checks how inputs of a replay are moved in time and how the loss of a clear is reported. The
 * shift cases compare event lists as text and play nothing. The tolerance check first plays a
 * plain run to learn its length, builds a replay with no frame to spare from it, and feeds that to
 * both the one-by-one shifts and the seeded jitter.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeadlessGame.h"
#include "InputTolerance.h"
#include "Replay.h"
#include "ReplayRunner.h"

using stagetools::InputTolerance;
using stagetools::Replay;
using stagetools::ReplayRunner;

namespace {

// Expects rather than asserts, since a fatal assertion cannot be used in a function that returns a
// value; a text that fails to parse is recorded as a failure and gives an empty replay.
Replay parse(const std::string& text) {
    std::string error;
    std::optional<Replay> replay = Replay::parse(text, "test", &error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(Replay{});
}

// Keeps the order of the events, so two inputs of one frame can be told apart: a jump pressed and
// released on 10 reads "10+jump 10-jump ".
std::string frames(const Replay& replay) {
    std::string text;
    for (const Replay::Event& e : replay.events) {
        text += std::to_string(e.frame) + (e.press ? "+" : "-") + Replay::controlName(e.control) + " ";
    }
    return text;
}

} // namespace

TEST(InputToleranceShift, MovesOneInputAndKeepsItsPlaceAmongItsFrame) {
    const Replay replay = parse("map flat.tmx\nset normal\nchar 0\n0 press right\n10 press jump\n11 release jump\n");
    struct Case {
        const char* what;
        std::size_t index;
        int by;
        const char* expected;
    };
    // The index counts events from 0: right's press, jump's press on 10, jump's release on 11.
    // Moving the press by 2 gives 12, past the release, so the two change places.
    const Case cases[] = {
        {"earlier", 1, -1, "0+right 9+jump 11-jump "},
        {"onto the next input's frame: stays before it", 1, 1, "0+right 11+jump 11-jump "},
        {"past the next input", 1, 2, "0+right 11-jump 12+jump "},
        {"a release onto its press's frame: stays after it", 2, -1, "0+right 10+jump 10-jump "},
        {"below frame 0 stays at 0", 0, -1, "0+right 10+jump 11-jump "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frames(InputTolerance::shifted(replay, c.index, c.by)), c.expected) << c.what;
    }
}

// flat.tmx: a long floor from StartPoint to EndPoint. With `until` at the
// very frame of the clear, any input that loses a frame of running loses the
// clear; a release and a press of the same frame are a run never broken,
// which either shift breaks.
TEST(InputToleranceCheck, FindsTheInputsWhoseBothShiftsLoseTheClear) {
    stagetools::HeadlessGame game(QR_TEST_DATA, false);
    ReplayRunner runner;
    std::string error;
    const std::optional<ReplayRunner::Result> plain =
        runner.run(parse("map flat.tmx\nset normal\nchar 0\n10 press right\n"), &error);
    ASSERT_TRUE(plain && plain->cleared) << error;

    // Moving the release to 29 or the second press to 31 leaves a frame without right held. Moving
    // the release to 31 or the press to 29 puts the release last, and right stays up for good.
    const Replay tight = parse("map flat.tmx\nset normal\nchar 0\nuntil " + std::to_string(plain->frames) +
                               "\n10 press right\n30 release right\n30 press right\n");
    InputTolerance slack(runner);
    const std::optional<InputTolerance::ToleranceReport> report = slack.tolerance(tight, 1, &error);
    ASSERT_TRUE(report) << error;
    EXPECT_TRUE(report->original.cleared) << report->original.line();
    // The press on 10 is not among them: pressed on 9 it only gains a frame of running, so just
    // one of its shifts loses the clear.
    ASSERT_EQ(report->framePerfect.size(), 2u) << InputTolerance::describe(tight, *report);
    EXPECT_EQ(report->framePerfect[0].index, 1u);
    EXPECT_EQ(report->framePerfect[1].index, 2u);

    const std::optional<InputTolerance::JitterReport> jitter = slack.jitter(tight, 1, 12, 7, &error);
    ASSERT_TRUE(jitter) << error;
    EXPECT_EQ(jitter->runs, 12);
    EXPECT_LT(jitter->clears, 12);
    const std::optional<InputTolerance::JitterReport> again = slack.jitter(tight, 1, 12, 7, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->clears, jitter->clears) << "the same seed gives the same runs";
}
