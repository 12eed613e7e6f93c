#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;

namespace eng {

class Texture;

// A corner of a quad: world position in design units, colour (straight
// alpha), texture coordinate (0..1, origin at the image's top-left).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Draws textured triangles in design units (y up, origin bottom-left) on an
// SDL_Renderer.
//
// Output: the design area is fitted into the current output under show-all
// (see Viewport): the window, with black bands where its shape differs, or a
// render target. Frames are drawn straight into the window, clipped to the
// design area, so the fill scales with the window's pixels. A frame target
// (setFrameTarget) is a design-size target that whole frames are drawn into
// instead, for headless runs and screenshots, which read it back; endFrame
// then copies it, letterboxed, to the window.
//
// Batching: consecutive draws that share a texture and a blend mode go to
// SDL_RenderGeometry in one call. The vertex and index buffers are kept
// between frames, so a warmed-up frame allocates nothing.
//
// Blending: the colour channels follow the GL pair exactly; see BlendMode
// for alpha. Colours and images are straight alpha; for a pair whose source
// factor is not SRC_ALPHA, vertex colours are premultiplied here and images
// are drawn from their premultiplied copy, which is what such pairs expect.
class Renderer final {
public:
    Renderer(SDL_Renderer* sdl, Size designSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Quad corners in the order bottom-left, bottom-right, top-left, top-right.
    // A null texture draws flat colour.
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend);
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendFunc blend);
    // Sends the pending batch to SDL.
    void flush();

    // Starts drawing on the current target and clears it to `clearColor`
    // (on the window, the bands stay black). At the bottom of the target
    // stack this also starts a new frame for the counters.
    void beginFrame(Color4B clearColor);
    // Flushes. At the bottom of the target stack it ends the frame: the frame
    // target, if any, is copied to the window, and the window is presented
    // unless presenting is off.
    void endFrame();
    // Clears the current target without touching the frame counters.
    void clear(Color4B color);

    // Render targets in design size, with real alpha.
    RefPtr<Texture> createRenderTarget();
    // A render target of the design's exact shape, with about as many pixels
    // as the design area has in the frame output (the frame target, or the
    // window; at most the design size): for full-screen layers that are
    // drawn over the frame, so a small window does not pay a design-size fill.
    RefPtr<Texture> createFrameSizedTarget();
    // Draws into `target` until the matching popTarget().
    void pushTarget(Texture* target);
    void popTarget();
    int targetDepth() const;

    // Draws a whole design-size texture over the design area with the given
    // blend pair and opacity (used by the cross-fade).
    void drawFullScreen(Texture* texture, BlendFunc blend, std::uint8_t opacity);

    // The design-size target whole frames go to (null: straight to the window).
    void setFrameTarget(const RefPtr<Texture>& target);
    Texture* frameTarget() const;
    // Headless runs turn presenting off: nothing would see it. Their frames
    // are still drawn to the end, so nothing piles up from frame to frame.
    void setPresentEnabled(bool enabled);

    // Window mapping. The output size is read from SDL at each beginFrame;
    // call updateOutputSize() after a resize to map touches at once.
    void updateOutputSize();
    const Viewport& windowViewport() const;
    // A point in window (renderer output) pixels, top-left origin, to design units.
    Vec2 windowToDesign(float px, float py) const;

    // Counters: SDL_RenderGeometry calls and quads of the frame in progress,
    // and of the last finished frame.
    int drawCallsThisFrame() const;
    int quadsThisFrame() const;
    int lastFrameDrawCalls() const;
    int lastFrameQuads() const;

    Size designSize() const { return designSize_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }

private:
    struct Impl;
    // Points SDL at the top of the target stack (or the frame target, or the window).
    void activateCurrentTarget();
    // Points SDL at the window, clipped to the design area.
    void selectWindow();
    void copyFrameTargetToWindow();
    void finishUnshownFrame();
    RefPtr<Texture> makeTarget(Size size);

    SDL_Renderer* sdl_ = nullptr;
    Size designSize_;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
