#pragma once

#include <vector>

#include "AssetWriter.h"
#include "FigureParts.h"

namespace art {

// "icon.png", the 256 x 256 desktop icon: the first character running out of
// a glowing portal on the first world's green.
class IconArt final {
public:
    static void write(AssetWriter& out, const std::vector<FigureParts>& roster);
};

} // namespace art
