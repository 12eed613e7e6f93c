/*
 * Creates silent sample buffers and rescales or lengthens them, keeping both channels of a stereo
 * sound equally long.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace snd {

Signal Signal::mono(double seconds) {
    Signal s;
    s.left.assign(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    return s;
}

Signal Signal::stereo(double seconds) {
    Signal s = mono(seconds);
    s.right = s.left;
    return s;
}

void Signal::normalise(double peak) {
    float loudest = 0.0f;
    for (float v : left) loudest = std::max(loudest, std::fabs(v));
    for (float v : right) loudest = std::max(loudest, std::fabs(v));
    // Silence has no peak to scale from and would divide by zero.
    if (loudest <= 0.0f) return;
    // One gain for both channels keeps their balance: loudest 0.5 and peak 0.9 give 1.8.
    const float gain = static_cast<float>(peak) / loudest;
    for (float& v : left) v *= gain;
    for (float& v : right) v *= gain;
}

void Signal::pad(double seconds) {
    const size_t extra = static_cast<size_t>(seconds * kSampleRate);
    left.resize(left.size() + extra, 0.0f);
    // A mono sound must keep right empty, since isStereo tests just that.
    if (isStereo()) right.resize(right.size() + extra, 0.0f);
}

} // namespace snd
