#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class Texture;

// A corner of a quad: world position in design units, colour, texture coordinate (0..1).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Draws textured triangles in design units on an SDL_Renderer.
// Consecutive draws that share a texture and a blend pair are batched into one
// SDL_RenderGeometry call. The design area (2272 x 1280, y up) is fitted into
// the output with one uniform scale and letterbox bands (show-all).
class Renderer final {
public:
    Renderer(SDL_Renderer* sdl, Size designSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Quad corners in the order bottom-left, bottom-right, top-left, top-right.
    // A null texture draws flat colour.
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend);
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendFunc blend);
    // Sends the pending batch to SDL.
    void flush();

    // Starts a frame on the current target: clears to `color` (bands are black).
    void beginFrame(Color4B clearColor);
    void endFrame();

    // Render targets in design size, for cross-fades and screenshots.
    RefPtr<Texture> createRenderTarget();
    void pushTarget(Texture* target);
    void popTarget();

    // Draws a whole design-size texture over the design area with the given
    // SDL-level blend and opacity (used by the cross-fade).
    void drawFullScreen(Texture* texture, BlendFunc blend, std::uint8_t opacity);

    Size designSize() const { return designSize_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }

private:
    SDL_Renderer* sdl_ = nullptr;
    Size designSize_;
    struct Impl;
    Impl* impl_ = nullptr;
};

} // namespace eng
