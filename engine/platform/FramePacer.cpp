/*
 * Turns elapsed time into a number of fixed steps. stepsDue() measures the time on SDL's counter
 * and hands it to stepsDueAfter(), which keeps the leftover in carry_ for the next call. plan()
 * touches no state, so its result depends on its arguments alone; fixed mode bypasses both clock
 * and carry.
 */
#include "engine/platform/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

FramePacer::Plan FramePacer::plan(double carry, double elapsed, double interval) {
    if (interval <= 0.0) {
        return {1, 0.0};
    }
    if (elapsed < 0.0 || elapsed > kPauseThreshold) {
        return {1, 0.0};
    }
    const double tolerance = interval * kToleranceFraction;
    double total = carry + elapsed;
    // At 1/60 s the tolerance is about 2.1 ms: 15 ms with no carry gives one step and a carry of
    // about -1.7 ms, which the next frame makes up. 100 ms gives 6 steps, cut to 4.
    int steps = static_cast<int>(std::floor((total + tolerance) / interval));
    steps = std::max(steps, 0);
    if (steps > kMaxCatchUpSteps) {
        // Too far behind: take the bounded catch-up and drop the rest.
        return {kMaxCatchUpSteps, 0.0};
    }
    return {steps, total - steps * interval};
}

FramePacer::FramePacer(double interval) : interval_(interval) {}

void FramePacer::setInterval(double seconds) {
    interval_ = seconds;
    reset();
}

void FramePacer::reset() {
    carry_ = 0.0;
    clockStarted_ = false;
}

double FramePacer::secondsUntilNextStep() const {
    if (fixed_) {
        return 0.0;
    }
    // plan() grants a step once carry and new time reach 87.5% of the interval, so the wait aims
    // there.
    return std::max(0.0, interval_ * (1.0 - kToleranceFraction) - carry_);
}

int FramePacer::stepsDue() {
    if (fixed_) {
        return 1;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (!clockStarted_) {
        // The first call after a (re)start runs one frame and starts the clock.
        clockStarted_ = true;
        lastCounter_ = now;
        carry_ = 0.0;
        return 1;
    }
    const double elapsed = static_cast<double>(now - lastCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return stepsDueAfter(elapsed);
}

int FramePacer::stepsDueAfter(double elapsed) {
    if (fixed_) {
        return 1;
    }
    const Plan p = plan(carry_, elapsed, interval_);
    carry_ = p.carry;
    return p.steps;
}

} // namespace eng
