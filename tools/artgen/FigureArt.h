#pragma once

#include <vector>

#include "AssetWriter.h"
#include "CharacterDesign.h"
#include "FigureParts.h"

namespace art {

// The player figure's pictures: the six parts of every character, the glow
// outlines a few characters wear, and the hidden hit-box image.
class FigureArt final {
public:
    static FigureParts paint(const CharacterDesign& design);

    // Writes "%d-player-*.png" for the whole roster and returns the parts, in
    // roster order, for the contact sheet.
    static std::vector<FigureParts> writeRoster(AssetWriter& out);
    static void writeGlowOutlines(AssetWriter& out);
    static void writeHitBox(AssetWriter& out);
};

} // namespace art
