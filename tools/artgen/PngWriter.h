#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Writes a Cairo image as a straight-alpha RGBA PNG with libpng: no time
// stamp or other metadata, so equal pictures give equal files.
class PngWriter final {
public:
    enum class Effort {
        Small, // the game's assets: smallest files
        Fast,  // review pictures: quick to write, a little larger
    };

    // A `drawnScale` above 1 is written as a "Scale" text chunk: the game
    // draws each pixel over that many design units each way.
    static bool write(cairo_surface_t* surface, const std::string& path, Effort effort, int drawnScale = 1);
};

} // namespace art
