#pragma once

#include "AssetWriter.h"

namespace art {

// One-shot effect pieces: the explosion ring, flash and ball, the trail glows,
// and the characters' sparkles.
class EffectArt final {
public:
    static void write(AssetWriter& out);

private:
    static void writeSparkles(AssetWriter& out);
};

} // namespace art
