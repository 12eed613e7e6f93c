/*
 * Mixes colours by linear interpolation per channel, without clamping t, and weighs the channels
 * into a brightness dominated by green.
 */
#include "Rgb.h"

namespace art {

Rgb Rgb::mixed(const Rgb& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}

Rgb Rgb::lighter(double t) const { return mixed({1.0, 1.0, 1.0}, t); }

Rgb Rgb::darker(double t) const { return mixed({0.0, 0.0, 0.0}, t); }

double Rgb::luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }

} // namespace art
