#pragma once

#include <cstddef>
#include <vector>

namespace snd {

inline constexpr int kSampleRate = 44100;

// A sound being built: one or two channels of float samples in -1..1.
struct Signal {
    std::vector<float> left;
    std::vector<float> right; // empty for mono

    static Signal mono(double seconds);
    static Signal stereo(double seconds);

    bool isStereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
    // Scales so the loudest sample reaches `peak`.
    void normalise(double peak);
    // Adds `seconds` of silence at the end (the engine's resampler drops a few
    // milliseconds of the tail).
    void pad(double seconds);
};

} // namespace snd
