#pragma once

#include <vector>

#include "AssetWriter.h"
#include "FigureParts.h"

namespace art {

// The game's icon: the first character running out of a glowing portal on
// the first world's green. Drawn on a 256-unit square and scaled:
//   "icon.png"               256 x 256, the desktop icon (rounded tile);
//   "icon-192.png"           192 x 192 and "icon-512.png" 512 x 512, what
//                            phones ask of an installed web app;
//   "icon-maskable-512.png"  512 x 512 with the green to every edge and the
//                            picture inside the middle 80 %, for launchers
//                            that cut their own shape.
class IconArt final {
public:
    static void write(AssetWriter& out, const std::vector<FigureParts>& roster);
};

} // namespace art
