#pragma once

#include <string>

namespace art {

// The layout of the stage tile sets: "tiles-w1.png" to "tiles-w6.png", one per
// world, and "tiles.png", a copy of world 1's for maps that name no world.
// Map authors pick tiles by these ids (TMX gids with firstgid 1).
//
// Solid tiles come in two families of 16, one per combination of open sides:
// id = first + mask, where mask adds 1 when the tile above is empty, 2 when the
// tile to the right is empty, 4 below and 8 to the left. Open sides get the
// bright edge; where two open sides meet the corner is rounded.
struct TileSet {
    static constexpr const char* kImage = "tiles.png";
    // "tiles-w<world>.png", world 1 to 6.
    static std::string worldImage(int world) { return "tiles-w" + std::to_string(world) + ".png"; }
    static constexpr int kTileSize = 128;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 7;
    // Each tile's border pixels are repeated once around it, so a scaled-down
    // stage shows no seams: margin 1 and spacing 2 in the TMX tileset.
    static constexpr int kMargin = 1;
    static constexpr int kSpacing = 2;
    static constexpr int kImageWidth = 2 * kMargin + kColumns * kTileSize + (kColumns - 1) * kSpacing;
    static constexpr int kImageHeight = 2 * kMargin + kRows * kTileSize + (kRows - 1) * kSpacing;

    enum Open { kOpenTop = 1, kOpenRight = 2, kOpenBottom = 4, kOpenLeft = 8 };

    // Solid families: floors and ledges, and walls with panels.
    static constexpr int kSlabFirst = 1;
    static constexpr int kPanelFirst = 17;
    // Inner-corner accents for a layer above "Platforms Layer": put one on a
    // solid tile whose two neighbours on that corner are solid but whose
    // diagonal neighbour is empty, to join the two bright edges.
    static constexpr int kInnerTopLeft = 33;
    static constexpr int kInnerTopRight = 34;
    static constexpr int kInnerBottomRight = 35;
    static constexpr int kInnerBottomLeft = 36;
    // Decoration for layers without collision. "Standing" pieces sit on the
    // tile below them, "hanging" ones under the tile above.
    static constexpr int kGrass = 37;      // standing
    static constexpr int kCrystals = 38;   // standing
    static constexpr int kSignRight = 39;  // standing
    static constexpr int kSignUp = 40;     // standing
    static constexpr int kVines = 41;      // hanging
    static constexpr int kChain = 42;      // repeats top to bottom
    static constexpr int kLamp = 43;       // standing
    static constexpr int kFlowers = 44;    // standing
    static constexpr int kSparkles = 45;   // floats anywhere
    static constexpr int kSignWarn = 46;   // standing
    static constexpr int kSignLeft = 47;   // standing
    static constexpr int kBeacon = 48;     // hanging light
    // Slope pictures for "LSlopes Layer" and "RSlopes Layer" (drawn only; the
    // collision knows no slopes). An L slope rises toward the left, an R slope
    // toward the right; the gentle ones span two tiles (high half and low half).
    static constexpr int kSlopeL = 49;
    static constexpr int kSlopeR = 50;
    static constexpr int kSlopeLHigh = 51;
    static constexpr int kSlopeLLow = 52;
    static constexpr int kSlopeRLow = 53;
    static constexpr int kSlopeRHigh = 54;
    static constexpr int kCeilingSlopeL = 55;
    static constexpr int kCeilingSlopeR = 56;
};

} // namespace art
