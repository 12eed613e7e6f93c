#pragma once

namespace eng {

// Timing curves for EaseAction. Each maps progress 0..1 to eased progress with
// f(0) = 0 and f(1) = 1; the Back curves overshoot in between.
enum class Easing {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    QuadraticIn,
    QuarticIn,
    BackIn,
    BackOut,
};

float ease(Easing curve, float t);

} // namespace eng
