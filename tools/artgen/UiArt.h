#pragma once

#include "AssetWriter.h"

namespace art {

// Menu and HUD pieces: buttons, the stage block and its badges, the character
// frame, message panels and the full-screen border.
class UiArt final {
public:
    static void write(AssetWriter& out);
};

} // namespace art
