/*
 * Copies the pixels of a render target or of the window into memory and writes them as a PNG. Both
 * saving calls end in readPixels, which flushes pending draws, points SDL at the source for the
 * read and then puts the previous target back. Failures are logged and returned as false.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>

#include "engine/render/ImageFile.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// The pixel vector goes to SDL as raw memory with a pitch of width * 4, so any other size would
// break the row layout.
static_assert(sizeof(Color4B) == 4, "Color4B must match SDL_PIXELFORMAT_RGBA32");

bool Screenshot::readPixels(Renderer& renderer, Texture* target, std::vector<Color4B>& pixels, int& width,
                            int& height) {
    SDL_Renderer* sdl = renderer.sdlRenderer();
    // Quads still in the batch belong to the current target, so they must go out before it is
    // switched.
    renderer.flush();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_Texture* source = target != nullptr ? target->gpuTexture(sdl, false) : nullptr;
    if (target != nullptr && (source == nullptr || !target->isRenderTarget())) {
        log("Screenshot: '%s' is not a render target", target->name().c_str());
        return false;
    }
    SDL_SetRenderTarget(sdl, source);
    width = 0;
    height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color4B());
    const bool read = width > 0 && height > 0 &&
                      SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) == 0;
    if (!read) {
        log("Screenshot: cannot read pixels back: %s", SDL_GetError());
    }
    SDL_SetRenderTarget(sdl, previous);
    return read;
}

bool Screenshot::savePng(Renderer& renderer, Texture* target, const std::string& path) {
    std::vector<Color4B> pixels;
    int width = 0;
    int height = 0;
    if (!readPixels(renderer, target, pixels, width, height)) {
        return false;
    }
    // SDL does not copy these pixels: the vector must outlive the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface != nullptr && imagefile::savePng(surface, path);
    if (!saved) {
        log("Screenshot: cannot write '%s': %s", path.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

bool Screenshot::saveFrame(Renderer& renderer, const std::string& path) {
    // A null target would make readPixels read the window instead.
    if (renderer.frameTarget() == nullptr) {
        log("Screenshot: no frame target to save");
        return false;
    }
    return savePng(renderer, renderer.frameTarget(), path);
}

} // namespace eng
