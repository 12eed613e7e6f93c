#pragma once

#include "AssetWriter.h"

namespace art {

// The layered backdrop behind every scene: the gradient over the world colour,
// the vignette overlay and the two soft shapes scattered behind.
class BackdropArt final {
public:
    static void write(AssetWriter& out);
};

} // namespace art
