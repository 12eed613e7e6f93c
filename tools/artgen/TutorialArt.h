#pragma once

#include "AssetWriter.h"
#include "FontFace.h"

namespace art {

// The tutorial plaques "tut1.png" ... "tut10.png": a picture and a short hint
// each, in the order a first stage teaches the moves.
class TutorialArt final {
public:
    // Returns how many plaques were made.
    static int write(AssetWriter& out, const FontFace& font);
};

} // namespace art
