/*
 * Computes waveform samples from a phase counted in cycles; saw and square round off their jumps
 * with polyBlep, whose width is the phase increment per sample.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace snd::osc {

namespace {

// The residual that smooths a unit step at phase 0 over one sample.
double polyBlep(double t, double dt) {
    // Just after the jump the residual climbs from -1 to 0; just before it, from 0 to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

} // namespace

double sine(double phase) { return std::sin(2.0 * std::numbers::pi * phase); }

double saw(double phase, double increment) {
    const double t = wrap(phase);
    // Subtracted because the saw jumps down: at t = 0, -1 - (-1) gives 0, the middle of the jump.
    return 2.0 * t - 1.0 - polyBlep(t, increment);
}

double square(double phase, double increment) {
    const double t = wrap(phase);
    double value = t < 0.5 ? 1.0 : -1.0;
    value += polyBlep(t, increment);
    value -= polyBlep(wrap(t + 0.5), increment);
    return value;
}

// No jumps here, so no correction is needed.
double triangle(double phase) {
    const double t = wrap(phase);
    return 4.0 * std::fabs(t - 0.5) - 1.0;
}

double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

} // namespace snd::osc
