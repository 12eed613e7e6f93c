#pragma once

#include "AssetWriter.h"
#include "Canvas.h"

namespace art {

// The stage tile set "tiles.png" (layout and ids in TileSet.h).
class TileArt final {
public:
    static Canvas atlas();
    static void write(AssetWriter& out);
};

} // namespace art
