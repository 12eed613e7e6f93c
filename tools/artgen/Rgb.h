#pragma once

#include <cstdint>

namespace art {

// A colour with channels in 0..1, as Cairo takes them.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    static constexpr Rgb bytes(int red, int green, int blue) {
        return {red / 255.0, green / 255.0, blue / 255.0};
    }
    // 0xRRGGBB, the way artists write colours.
    static constexpr Rgb hex(std::uint32_t rgb) {
        return bytes(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                     static_cast<int>(rgb & 0xff));
    }

    // t = 0 gives this colour, t = 1 gives `other`.
    Rgb mixed(const Rgb& other, double t) const;
    Rgb lighter(double t) const;
    Rgb darker(double t) const;
    // Perceived brightness, 0..1.
    double luminance() const;
};

} // namespace art
