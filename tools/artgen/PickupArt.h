#pragma once

#include "AssetWriter.h"
#include "FontFace.h"

namespace art {

// Things to reach and take: the gem and its glow, the trophy, the four
// numbered exit keys, and the exit portal with its turning glow.
class PickupArt final {
public:
    static void write(AssetWriter& out, const FontFace& font);
};

} // namespace art
