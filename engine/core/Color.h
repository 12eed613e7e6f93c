/*
 * Small 8-bit colour values, one with alpha and one without, usable in constant expressions.
 */
#pragma once

#include <cstdint>

namespace eng {

// An RGB tint, 0-255 per channel.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    // The member initialisers apply here, so a default colour is white, not black.
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// An RGBA colour, 0-255 per channel (used per vertex).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Copies the channels as they are, without multiplying them by alpha.
    constexpr Color4B(Color3B c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    // Alpha counts too: two fully transparent colours with different RGB are unequal.
    constexpr bool operator==(const Color4B&) const = default;
};

} // namespace eng
