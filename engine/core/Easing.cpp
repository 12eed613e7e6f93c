#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
// The usual Back overshoot: the curve dips (or overshoots) by about 10 %.
constexpr float kBackOvershoot = 1.70158f;

// Quarter sine wave rising from rest: 1 - cos(t * pi/2).
float sineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }
// Quarter sine wave arriving at rest: sin(t * pi/2).
float sineOut(float t) { return std::sin(t * kHalfPi); }
// Half cosine wave, at rest at both ends: (1 - cos(pi * t)) / 2.
float sineInOut(float t) { return 0.5f * (1.0f - std::cos(t * std::numbers::pi_v<float>)); }
// 2^(10 (t - 1)): almost still, then fast; pinned to 0 at t = 0.
float exponentialIn(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
// 1 - 2^(-10 t): fast, then settling; pinned to 1 at t = 1.
float exponentialOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float quadraticIn(float t) { return t * t; }
float quarticIn(float t) { return t * t * t * t; }
// t^2 ((s + 1) t - s): pulls back below 0 first, then shoots to 1.
float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
// The mirror of backIn: passes 1 and settles back onto it.
float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

} // namespace

float ease(Easing curve, float t) {
    switch (curve) {
    case Easing::Linear: return t;
    case Easing::SineIn: return sineIn(t);
    case Easing::SineOut: return sineOut(t);
    case Easing::SineInOut: return sineInOut(t);
    case Easing::ExponentialIn: return exponentialIn(t);
    case Easing::ExponentialOut: return exponentialOut(t);
    case Easing::QuadraticIn: return quadraticIn(t);
    case Easing::QuarticIn: return quarticIn(t);
    case Easing::BackIn: return backIn(t);
    case Easing::BackOut: return backOut(t);
    }
    return t;
}

} // namespace eng
