#pragma once

#include <cstdint>

namespace eng {

// Decides how many fixed steps of the frame interval are due each time the
// loop comes round, so the game runs at one tick per interval whatever the
// display's refresh rate.
//
// Time accumulates; a step is due once the accumulated time comes within a
// small tolerance of the interval, and the carry may go slightly negative, so
// vsync jitter around 60 Hz gives one step every frame instead of 0-2-0-2.
// A hitch is caught up with at most kMaxCatchUpSteps; a gap longer than
// kPauseThreshold (a stall, a suspended process) counts as a pause: one step
// and a fresh clock.
class FramePacer final {
public:
    static constexpr int kMaxCatchUpSteps = 4;
    static constexpr double kPauseThreshold = 0.25;
    // A step is taken this fraction of an interval early, to absorb jitter.
    static constexpr double kToleranceFraction = 0.125;

    struct Plan {
        int steps = 0;
        double carry = 0.0; // seconds carried into the next call
    };

    // The pure decision: given the carry from the last call and the time
    // since then, how many steps are due and what carries over.
    static Plan plan(double carry, double elapsed, double interval);

    explicit FramePacer(double interval = 1.0 / 60.0);

    void setInterval(double seconds);
    double interval() const { return interval_; }

    // Fixed mode (headless): every call is exactly one step, clock unread.
    void setFixedStep(bool fixed) { fixed_ = fixed; }
    bool isFixedStep() const { return fixed_; }

    // Forgets the time so far, e.g. after the animation was stopped: the
    // next call measures from this moment instead of catching up.
    void reset();

    // About how long until the next step is due, measured at the last call.
    double secondsUntilNextStep() const;

    // Steps due now, reading SDL's high-resolution counter.
    int stepsDue();
    // Steps due given the seconds since the last call (for tests and tools).
    int stepsDueAfter(double elapsed);

private:
    double interval_;
    double carry_ = 0.0;
    bool fixed_ = false;
    bool clockStarted_ = false;
    std::uint64_t lastCounter_ = 0;
};

} // namespace eng
