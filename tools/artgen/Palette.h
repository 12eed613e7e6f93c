#pragma once

#include <array>

#include "Rgb.h"

// The game's shared colours. Change a value here and every picture that uses
// it follows on the next build.
namespace art::palette {

// Outlines: a deep violet-black reads on every world colour.
inline constexpr Rgb kOutline = Rgb::hex(0x19142a);
inline constexpr double kOutlineAlpha = 0.9;

// Skin tones.
inline constexpr Rgb kSkinFair = Rgb::hex(0xf6d2b6);
inline constexpr Rgb kSkinLight = Rgb::hex(0xf1c39b);
inline constexpr Rgb kSkinTan = Rgb::hex(0xd9a06b);
inline constexpr Rgb kSkinBrown = Rgb::hex(0xa86b42);
inline constexpr Rgb kSkinDeep = Rgb::hex(0x7a4b2e);

// Common cloth and metal.
inline constexpr Rgb kWhite = Rgb::hex(0xf4f4f6);
inline constexpr Rgb kBlack = Rgb::hex(0x1c1b22);
inline constexpr Rgb kGold = Rgb::hex(0xf2c94c);
inline constexpr Rgb kSilver = Rgb::hex(0xc7cdd4);
inline constexpr Rgb kNavy = Rgb::hex(0x1f2a4d);
inline constexpr Rgb kRed = Rgb::hex(0xd62828);
inline constexpr Rgb kBlue = Rgb::hex(0x1f4fa3);
inline constexpr Rgb kYellow = Rgb::hex(0xffd21f);
inline constexpr Rgb kOrange = Rgb::hex(0xf28c28);
inline constexpr Rgb kDenim = Rgb::hex(0x3b5b92);
inline constexpr Rgb kBrown = Rgb::hex(0x6b4423);

// Neon accents of the world: rims, glows and highlights.
inline constexpr Rgb kNeonWhite = Rgb::hex(0xffffff);
inline constexpr Rgb kNeonCyan = Rgb::hex(0x6ff7ff);
inline constexpr Rgb kNeonPink = Rgb::hex(0xff6ad5);
inline constexpr Rgb kNeonYellow = Rgb::hex(0xfff36a);
inline constexpr Rgb kNeonViolet = Rgb::hex(0xb48cff);

// Hazards: a dark body with a red eye.
inline constexpr Rgb kHazardBody = Rgb::hex(0x16121f);
inline constexpr Rgb kHazardRim = Rgb::hex(0x4b3f66);
inline constexpr Rgb kHazardEye = Rgb::hex(0xff2d3d);

// Tiles are a dark veil over the world colour, with bright edges.
inline constexpr Rgb kTileFill = Rgb::hex(0x0b0816);
inline constexpr double kTileFillAlpha = 0.62;

// The six world colours, world 1 first, as the backdrop paints them.
inline constexpr std::array<Rgb, 6> kWorlds = {
    Rgb::bytes(91, 152, 6),   Rgb::bytes(6, 99, 182),  Rgb::bytes(182, 44, 25),
    Rgb::bytes(32, 125, 125), Rgb::bytes(165, 94, 25), Rgb::bytes(125, 34, 115),
};
// The menus' own backdrop colour.
inline constexpr Rgb kMenuWorld = Rgb::bytes(99, 182, 6);

} // namespace art::palette
