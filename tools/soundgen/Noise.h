#pragma once

#include <cstdint>

namespace snd {

// White noise from a fixed seed: every run makes the same sounds.
class Noise final {
public:
    explicit Noise(std::uint64_t seed = 0x9e3779b97f4a7c15ULL) : state_(seed) {}

    // A sample in -1..1.
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }

private:
    std::uint64_t state_;
};

} // namespace snd
