#pragma once

#include "Canvas.h"
#include "Rgb.h"

// The game's panel look, shared by menus, messages and tutorial plaques.
namespace art::panel {

// A deep violet veil.
inline constexpr Rgb kFill = Rgb::hex(0x120c24);

// A rounded panel filling the canvas less `margin` (room for the rim's glow),
// with a glowing white rim of width `rim` and a sheen along the top.
void neon(Canvas& canvas, double margin, double radius, double fillAlpha, double rim);

} // namespace art::panel
