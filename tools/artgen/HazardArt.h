#pragma once

#include "AssetWriter.h"

namespace art {

// The hazards: dark bodies (spike and shooter, rover with its legs, spinner,
// stomper), the red eye that blinks and flies as the shooter's shot, the white
// eye that follows the player, and the red glow.
//
// Sizes for map authors: a spike or spinner is about one tile across; a rover
// is 100 x 84 with legs reaching 50 units below its point; a stomper is a tile.
class HazardArt final {
public:
    static void write(AssetWriter& out);
};

} // namespace art
