#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

class Renderer;
class Texture;

// Reads drawn pixels back from the GPU and writes them as PNG files.
class Screenshot final {
public:
    // The pixels of `target` (null: the window's back buffer, before
    // present), row by row from the top. False (and a log line) on failure.
    static bool readPixels(Renderer& renderer, Texture* target, std::vector<Color4B>& pixels, int& width,
                           int& height);
    static bool savePng(Renderer& renderer, Texture* target, const std::string& path);
    // The last frame, as kept in the renderer's design-size frame target.
    static bool saveFrame(Renderer& renderer, const std::string& path);
};

} // namespace eng
