/*
 * Turns a cutoff and a q into coefficients and runs samples through them one by one. set() touches
 * only the coefficients and process() only the four remembered samples, so the cutoff can move
 * without losing the history.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace snd {

void Filter::set(double cutoffHz, double q) {
    // Stays below half the sample rate, where w would reach pi.
    const double f = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * f / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        b2 = b0;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 here spares process() that step.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Filter::process(double input) {
    const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

} // namespace snd
