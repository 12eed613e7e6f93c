#pragma once

namespace snd {

// A two-pole filter after the well-known "audio EQ cookbook" formulas. The
// cutoff may change every sample (set() is cheap enough).
class Filter final {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    explicit Filter(Kind kind) : kind_(kind) {}

    void set(double cutoffHz, double q);
    double process(double input);

private:
    Kind kind_;
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

} // namespace snd
