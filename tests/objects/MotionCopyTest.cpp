// A hazard's motion is a plain value: a copy taken in the middle of a run
// steps on exactly as the original, and leaves the original alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "objects/HazardMotion.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame, as the stage steps it: a spinner's orbit goes with the stage's
// own step, every other motion with the clock alone.
template <typename Motion>
void step(Motion& motion) {
    if constexpr (std::is_same_v<Motion, SpinnerMotion>) motion.orbit(0.0167f);
    motion.advance(kFrame);
}

// Everything a motion shows, as text, frame by frame.
template <typename Motion>
std::vector<std::string> run(Motion motion, int frames, const std::function<std::string(const Motion&)>& look) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        step(motion);
        seen.push_back(look(motion));
    }
    return seen;
}

std::string text(eng::Vec2 at, float extra) {
    return std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(extra);
}

template <typename Motion>
void expectCopySteppedAlike(const char* what, Motion motion, const std::function<std::string(const Motion&)>& look) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 97; ++i) step(motion);
    const Motion copy = motion;
    const std::vector<std::string> original = run(motion, 400, look);
    EXPECT_EQ(run(copy, 400, look), original);
    // Stepping the copies moved neither the original nor each other.
    EXPECT_EQ(run(motion, 400, look), original);
    // And the run moves at all.
    EXPECT_NE(std::adjacent_find(original.begin(), original.end(), std::not_equal_to<>()), original.end());
}

} // namespace

TEST(MotionCopyTest, ACopyTakenMidRunStepsOnAsTheOriginal) {
    RoverMotion rover;
    rover.place({100, 100}, {460, 100}, 1.3f);
    rover.reset();
    rover.start();
    expectCopySteppedAlike<RoverMotion>("rover", rover, [](const RoverMotion& m) {
        return text(m.position(), m.bodyRotation()) + (m.facingLeft() ? " left" : " right");
    });

    ShooterMotion shooter;
    shooter.place({0, 0}, {300, 50}, 1.5f, 0.4f);
    shooter.reset();
    shooter.start();
    expectCopySteppedAlike<ShooterMotion>("shooter", shooter,
                                          [](const ShooterMotion& m) { return text(m.shot(), 0.0f); });

    SpinnerMotion spinner;
    spinner.place({100, 0}, {0, 0}, 1.0f, -1);
    spinner.reset();
    spinner.start();
    expectCopySteppedAlike<SpinnerMotion>("spinner", spinner,
                                          [](const SpinnerMotion& m) { return text(m.position(), m.bodyRotation()); });

    StomperMotion stomper;
    stomper.place({0, 400}, {0, 0}, 1.0f);
    stomper.reset();
    stomper.start();
    expectCopySteppedAlike<StomperMotion>("stomper", stomper, [](const StomperMotion& m) {
        return text(m.position(), 0.0f) + (m.movingDown() ? " down" : " up");
    });
}
