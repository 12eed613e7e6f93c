/*
 * Checks the rule that turns presses and releases of left and right keys into one held direction.
 * Several keys can hold the same side, the most recently pressed side wins, and the other takes
 * over again if it is still held when the winner ends. Scenarios are written as steps of short
 * text: `apply` turns a step into a `press` or `release` call, and `written` turns the returned
 * edges back into the same notation for comparison.
 */
#include "engine/input/DirectionalInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::DirectionalInput;
using eng::KeyCode;
using Side = DirectionalInput::Side;

namespace {

// "L+" a press of left from `key`, "R-" a release of right, ... and the
// handler calls that come out of it, written the same way.
struct Step {
    const char* input;
    KeyCode key;
    const char* calls;
};

// Keeps the edges in the order they were returned, so "L- R+" also demands that the old direction
// ends before the new one begins. No edges give an empty string.
std::string written(const std::vector<DirectionalInput::Edge>& edges) {
    std::string text;
    for (const DirectionalInput::Edge& e : edges) {
        text += (text.empty() ? "" : " ") + std::string(e.side == Side::Left ? "L" : "R") + (e.down ? "+" : "-");
    }
    return text;
}

// Reads just the first two characters: anything but 'L' counts as right and anything but '+' as a
// release. The key says which source is acting and is not checked against the side.
std::string apply(DirectionalInput& input, const Step& step) {
    const std::string in = step.input;
    const Side side = in[0] == 'L' ? Side::Left : Side::Right;
    return written(in[1] == '+' ? input.press(side, step.key) : input.release(side, step.key));
}

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

} // namespace

TEST(DirectionalInput, TheNewestPressWinsAndTheOtherDirectionTakesOverOnRelease) {
    const KeyCode left = KeyCode::ArrowLeft, right = KeyCode::ArrowRight;
    const KeyCode a = KeyCode::KeyA, d = KeyCode::KeyD, pad = KeyCode::DPadLeft;
    // In the "held-back side" scenario A holds left and D takes over with right. The D-pad's fresh
    // left press wins it back, so "R- L+". Letting A go is silent because the D-pad still holds
    // left, and letting the D-pad go hands over to D, so "L- R+".
    const Scenario scenarios[] = {
        {"one direction", {{"L+", left, "L+"}, {"L-", left, "L-"}}},
        {"right over left, right let go first",
         {{"L+", left, "L+"}, {"R+", right, "L- R+"}, {"R-", right, "R- L+"}, {"L-", left, "L-"}}},
        {"right over left, left let go first",
         {{"L+", left, "L+"}, {"R+", right, "L- R+"}, {"L-", left, ""}, {"R-", right, "R-"}}},
        {"back and forth", {{"R+", right, "R+"}, {"L+", left, "R- L+"}, {"L-", left, "L- R+"},
                            {"L+", left, "R- L+"}, {"R-", right, ""}, {"L-", left, "L-"}}},
        {"two sources of one side add up",
         {{"L+", left, "L+"}, {"L+", a, ""}, {"L-", left, ""}, {"L-", a, "L-"}}},
        {"a fresh press of the held-back side takes over",
         {{"L+", a, "L+"}, {"R+", d, "L- R+"}, {"L+", pad, "R- L+"}, {"L-", a, ""}, {"L-", pad, "L- R+"},
          {"R-", d, "R-"}}},
        {"repeats and stray releases change nothing",
         {{"R-", right, ""}, {"R+", right, "R+"}, {"R+", right, ""}, {"L-", left, ""}, {"R-", right, "R-"},
          {"R-", right, ""}}},
    };
    for (const Scenario& scenario : scenarios) {
        // Every scenario gets a fresh object, so keys left held by one cannot affect the next.
        DirectionalInput input;
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            EXPECT_EQ(apply(input, scenario.steps[i]), scenario.steps[i].calls)
                << scenario.name << ", step " << i + 1 << " (" << scenario.steps[i].input << ")";
        }
        // Each scenario lets go of every key it pressed, so a direction still held here means a
        // source was not forgotten.
        EXPECT_FALSE(input.held().has_value()) << scenario.name;
    }
}

TEST(DirectionalInput, ReleaseAllEndsTheHeldDirectionOnceAndForgetsTheSources) {
    DirectionalInput input;
    // Left stays pressed underneath right. `releaseAll` must therefore write "R-" alone and not
    // fall back to left with an "L+", as a single release of right would.
    input.press(Side::Left, KeyCode::ArrowLeft);
    input.press(Side::Right, KeyCode::ArrowRight);
    EXPECT_EQ(input.held(), Side::Right);
    EXPECT_EQ(written(input.releaseAll()), "R-");
    EXPECT_EQ(written(input.releaseAll()), "");
    // The keys' own late releases find nothing held.
    EXPECT_EQ(written(input.release(Side::Right, KeyCode::ArrowRight)), "");
    EXPECT_EQ(written(input.release(Side::Left, KeyCode::ArrowLeft)), "");
    // If the left key were still remembered as a source, this press would count as a repeat and
    // give an empty string.
    EXPECT_EQ(written(input.press(Side::Left, KeyCode::ArrowLeft)), "L+");
}
