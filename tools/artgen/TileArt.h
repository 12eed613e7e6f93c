#pragma once

#include <array>

#include "AssetWriter.h"
#include "Canvas.h"
#include "Palette.h"
#include "Rgb.h"

namespace art {

// What makes one world's tiles its own: the veil over the world colour, the
// pattern pressed into it, the glow of the bright edges and the colours of
// the plants and crystals. The tile layout is the same in every world.
struct TileLook {
    enum class Pattern { Diagonal, Waves, Bricks, Dots, Strata, Diamonds };
    Rgb fill;
    double fillAlpha;
    Pattern pattern;
    Rgb edgeGlow;
    Rgb plant;
    Rgb crystal;
};

// One look per world, world 1 first: a meadow, the deep sea, a brick fort on
// fire, a circuit board, sandstone, a violet crystal cave.
inline constexpr std::array<TileLook, 6> kTileLooks = {{
    {palette::kTileFill, palette::kTileFillAlpha, TileLook::Pattern::Diagonal, Rgb::hex(0xd8f6ff),
     Rgb::hex(0x8cffb8), palette::kNeonCyan},
    {Rgb::hex(0x04122e), 0.62, TileLook::Pattern::Waves, Rgb::hex(0x9fe8ff), Rgb::hex(0x5fffd7),
     Rgb::hex(0x8fb8ff)},
    {Rgb::hex(0x1e0604), 0.64, TileLook::Pattern::Bricks, Rgb::hex(0xffd0a0), Rgb::hex(0xffb347),
     Rgb::hex(0xff7a4b)},
    {Rgb::hex(0x021414), 0.62, TileLook::Pattern::Dots, Rgb::hex(0xb0fff0), Rgb::hex(0x7dffb0),
     Rgb::hex(0x4bffe0)},
    {Rgb::hex(0x1c0e02), 0.60, TileLook::Pattern::Strata, Rgb::hex(0xffeab0), Rgb::hex(0xd8ff6a),
     Rgb::hex(0xffd24b)},
    {Rgb::hex(0x12031a), 0.64, TileLook::Pattern::Diamonds, Rgb::hex(0xf0c8ff), Rgb::hex(0xff8ae8),
     Rgb::hex(0xc48cff)},
}};
static_assert(kTileLooks.size() == palette::kWorlds.size(), "one tile look per world");

// The stage tile sets: "tiles-w1.png" to "tiles-w6.png", one per world, and
// "tiles.png", the same as world 1's (layout and ids in TileSet.h).
class TileArt final {
public:
    static Canvas atlas(const TileLook& look);
    static void write(AssetWriter& out);
};

} // namespace art
