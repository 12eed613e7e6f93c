#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

// Image files in and out, through SDL_image.
//
// SDL_image and its decoders (a dozen shared libraries) are loaded the
// first time a picture is decoded or written, so runs that never need pixels
// (the stage tools, which know images by the size in their headers) never
// load them. When the library cannot be loaded every call fails, with the
// reason in SDL_GetError(), as any unreadable file does.
namespace imagefile {

// The decoded image (free it with SDL_FreeSurface), or null.
SDL_Surface* load(const std::string& path);
// Writes `surface` as a PNG file; false on failure.
bool savePng(SDL_Surface* surface, const std::string& path);

} // namespace imagefile

} // namespace eng
