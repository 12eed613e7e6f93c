/*
 * Gathers triangles into batches and sends them to an SDL renderer. drawTriangles() converts
 * design positions to output pixels and appends them to shared buffers; flush() sends the buffers
 * when the texture or blend mode changes, and before a clear, a change of target or the end of a
 * frame. Drawing lands on the top pushed target, else on the frame target, else on the window, and
 * activateCurrentTarget() keeps SDL's target and the current viewport in step with that choice.
 * Frames nest: inside a pushed target, beginFrame() only clears and endFrame() only flushes.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "engine/render/BlendMode.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Two triangles sharing the diagonal between corners 1 and 2, for corners ordered bottom-left,
// bottom-right, top-left, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Blend pairs that do not weigh the source by its alpha need that done beforehand: (200, 100, 50)
// at alpha 128 becomes (100, 50, 25), with the alpha kept.
SDL_Color vertexColor(Color4B color, bool premultiply) {
    if (!premultiply) {
        return {color.r, color.g, color.b, color.a};
    }
    auto scaled = [a = color.a](std::uint8_t c) { return static_cast<Uint8>((c * a + 127) / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

// Checked against the caller's own vertex count, before the batch offset is added. Afterwards a
// bad index could land on a vertex of another shape.
bool indicesInRange(const int* indices, int indexCount, int vertexCount) {
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            return false;
        }
    }
    return true;
}

// Pixels from `start` whose centres lie within `length`, as the rasterizer
// counts them for a filled rectangle.
int pixelsCovered(float start, float length) {
    // Pixel n has its centre at n + 0.5. For start 10.25 and length 3.5 this is ceil(13.25) -
    // ceil(9.75) = 14 - 10 = 4, the pixels 10 to 13.
    return static_cast<int>(std::ceil(start + length - 0.5f) - std::ceil(start - 0.5f));
}

// The window pixels the design area covers: the only ones drawing may touch.
SDL_Rect designAreaPixels(const Viewport& view) {
    return {static_cast<int>(view.left()), static_cast<int>(view.top()), pixelsCovered(view.left(), view.width()),
            pixelsCovered(view.top(), view.height())};
}

// A whole multiple of the design's smallest integer shape that covers what
// `shown` shows of the design (so it maps with one exact scale, no edge
// bands), at most the design size. A design of fractional size gets a
// design-size target.
Size targetSizeFor(Size design, const Viewport& shown) {
    const long w = std::lround(design.width);
    const long h = std::lround(design.height);
    if (static_cast<float>(w) != design.width || static_cast<float>(h) != design.height || w <= 0 || h <= 0) {
        return design;
    }
    // A 960 x 640 design has the divisor 320 and the unit shape 3 x 2. Shown at 750 x 500 it needs
    // k = 250, a target of exactly 750 x 500; shown larger than the design, k stops at 320.
    const long steps = std::gcd(w, h);
    const long unitW = w / steps;
    const long unitH = h / steps;
    const auto needed = static_cast<long>(std::ceil(std::max(shown.width() / static_cast<float>(unitW),
                                                             shown.height() / static_cast<float>(unitH))));
    const long k = std::clamp(needed, 1L, steps);
    return {static_cast<float>(unitW * k), static_cast<float>(unitH * k)};
}

} // namespace

struct Renderer::Impl {
    // Room for a busy stage's largest batch up front, so the buffers do not
    // grow (and allocate) in the middle of play.
    static constexpr std::size_t kReservedQuads = 8192;

    explicit Impl(SDL_Renderer* sdl) : blendModes(sdl) {
        vertices.reserve(kReservedQuads * 4);
        indices.reserve(kReservedQuads * 6);
    }

    BlendMode blendModes;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The open batch's texture, null for plain colour, held without ownership. Together with
    // batchMode it applies to everything now in the buffers, so neither may change before a
    // flush().
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchMode = SDL_BLENDMODE_INVALID;

    // Stack of pushed targets, the last one in use. An entry may be null, which means drawing goes
    // to the frame.
    std::vector<RefPtr<Texture>> targets;
    RefPtr<Texture> frameTarget;
    bool presentEnabled = true;
    // The GL driver's glFlush, or a no-op for renderers without GL; looked
    // up at the first frame that is not shown.
    void (*glFlush)() = nullptr;
    Viewport window;
    Viewport current; // mapping into whatever is drawn on now

    // Running counts for the frame in progress; the outermost endFrame() copies them to the
    // last-frame values.
    int drawCalls = 0;
    int quads = 0;
    int lastDrawCalls = 0;
    int lastQuads = 0;
    bool loggedBadIndices = false;
};

Renderer::Renderer(SDL_Renderer* sdl, Size designSize)
    : sdl_(sdl), designSize_(designSize), impl_(std::make_unique<Impl>(sdl)) {
    updateOutputSize();
    impl_->current = impl_->window;
}

Renderer::~Renderer() {
    // The renderer's own references to targets go first, and SDL is turned back to the window
    // before the GPU copies are released.
    impl_->targets.clear();
    impl_->frameTarget.reset();
    if (sdl_ != nullptr) {
        SDL_SetRenderTarget(sdl_, nullptr);
        // Textures may outlive us (the cache holds them); their GPU side may not.
        Texture::releaseGpuCopies(sdl_);
    }
}

void Renderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc blend) {
    drawTriangles(texture, quad, 4, kQuadIndices, 6, blend);
    // Counts calls, including those that drawTriangles() skipped.
    ++impl_->quads;
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendFunc blend) {
    if (vertexCount <= 0 || indexCount <= 0 || vertices == nullptr || indices == nullptr) {
        return;
    }
    if (!indicesInRange(indices, indexCount, vertexCount)) {
        if (!impl_->loggedBadIndices) {
            log("Renderer: triangle indices out of range; draw skipped");
            impl_->loggedBadIndices = true;
        }
        return;
    }
    // The same flag picks the texture's GPU copy and scales the vertex colours; the two must
    // agree, or the alpha would be applied twice or not at all.
    const bool premultiply = !BlendMode::weighsBySourceAlpha(blend);
    SDL_Texture* handle = nullptr;
    if (texture != nullptr) {
        handle = texture->gpuTexture(sdl_, premultiply);
        if (handle == nullptr) {
            return; // no GPU copy (already logged by the texture)
        }
    }
    const SDL_BlendMode mode = impl_->blendModes.sdlModeFor(blend);
    if (handle != impl_->batchTexture || mode != impl_->batchMode) {
        // Must come before the two assignments, since flush() draws the waiting triangles with the
        // old texture and mode.
        flush();
        impl_->batchTexture = handle;
        impl_->batchMode = mode;
    }

    // Indices count from the start of the batch: with 8 vertices waiting, a quad's 0, 1, 2, 2, 1,
    // 3 become 8, 9, 10, 10, 9, 11.
    const int base = static_cast<int>(impl_->vertices.size());
    const Viewport& view = impl_->current;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Positions are fixed for the current viewport here, which is why a target change has to
        // flush first.
        const Vec2 out = view.designToOutput(v.position);
        impl_->vertices.push_back(
            {{out.x, out.y}, vertexColor(v.color, premultiply), {v.texCoord.x, v.texCoord.y}});
    }
    for (int i = 0; i < indexCount; ++i) {
        impl_->indices.push_back(base + indices[i]);
    }
}

void Renderer::flush() {
    Impl& s = *impl_;
    if (s.indices.empty()) {
        return;
    }
    // SDL takes the blend mode from the texture if there is one, else from the renderer's draw
    // mode. It is set for every batch because one texture may be drawn with several modes.
    if (s.batchTexture != nullptr) {
        SDL_SetTextureBlendMode(s.batchTexture, s.batchMode);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, s.batchMode);
    }
    SDL_RenderGeometry(sdl_, s.batchTexture, s.vertices.data(), static_cast<int>(s.vertices.size()),
                       s.indices.data(), static_cast<int>(s.indices.size()));
    ++s.drawCalls;
    s.vertices.clear();
    s.indices.clear();
}

void Renderer::beginFrame(Color4B clearColor) {
    // Only the outermost frame resets the counts and picks up a changed window size.
    if (impl_->targets.empty()) {
        impl_->drawCalls = 0;
        impl_->quads = 0;
        updateOutputSize();
        activateCurrentTarget();
    }
    clear(clearColor);
}

void Renderer::endFrame() {
    flush();
    Impl& s = *impl_;
    if (!s.targets.empty()) {
        return;
    }
    s.lastDrawCalls = s.drawCalls;
    s.lastQuads = s.quads;
    if (!s.presentEnabled) {
        finishUnshownFrame();
        return;
    }
    if (s.frameTarget) {
        copyFrameTargetToWindow();
    }
    SDL_RenderPresent(sdl_);
}

// Nothing presents a headless frame, and presenting is what makes SDL hand
// its queued commands over and the GL driver run them. Unsent, SDL's queue
// grows by every frame's vertices (gigabytes in a long run); sent but not
// flushed, the driver's does. So each such frame is sent and flushed.
void Renderer::finishUnshownFrame() {
    SDL_RenderFlush(sdl_);
    if (impl_->glFlush == nullptr) {
        SDL_RendererInfo info{};
        // The prefix also matches SDL's OpenGL ES renderers, such as "opengles2".
        const bool gl = SDL_GetRendererInfo(sdl_, &info) == 0 && info.name != nullptr &&
                        std::string_view(info.name).starts_with("opengl");
        impl_->glFlush = gl ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush")) : nullptr;
        if (impl_->glFlush == nullptr) impl_->glFlush = [] {};
    }
    impl_->glFlush();
}

void Renderer::clear(Color4B color) {
    // Shapes still waiting were drawn before the clear and must not appear on top of it.
    flush();
    const bool onWindow = impl_->targets.empty() && !impl_->frameTarget;
    if (!onWindow) {
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderClear(sdl_);
        return;
    }
    // SDL_RenderClear() ignores the clip rectangle, so the whole window turns black, bands
    // included, and the clear colour then fills the design area alone.
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    const Viewport& view = impl_->window;
    const SDL_FRect area{view.left(), view.top(), view.width(), view.height()};
    // Without this a translucent clear colour would mix with the black beneath.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl_, &area);
}

RefPtr<Texture> Renderer::createRenderTarget() {
    return makeTarget(designSize_);
}

RefPtr<Texture> Renderer::createFrameSizedTarget() {
    const Impl& s = *impl_;
    // With a frame target set, its pixel size counts instead of the window's, so the new target
    // matches what the frame is really drawn at.
    const Viewport shown =
        s.frameTarget ? Viewport(designSize_, s.frameTarget->pixelsWide(), s.frameTarget->pixelsHigh()) : s.window;
    return makeTarget(targetSizeFor(designSize_, shown));
}

RefPtr<Texture> Renderer::makeTarget(Size size) {
    RefPtr<Texture> target = RefPtr<Texture>::make();
    if (!target->initRenderTarget(sdl_, static_cast<int>(size.width), static_cast<int>(size.height))) {
        return nullptr;
    }
    return target;
}

void Renderer::pushTarget(Texture* target) {
    flush();
    if (target == nullptr || !target->isRenderTarget()) {
        log("Renderer: pushTarget needs a render target; drawing goes to the frame instead");
    }
    // Pushed even when unusable, so that the caller's matching popTarget() does not remove someone
    // else's target.
    impl_->targets.push_back(retainRef(target));
    activateCurrentTarget();
}

void Renderer::popTarget() {
    flush();
    if (impl_->targets.empty()) {
        log("Renderer: popTarget without pushTarget");
        return;
    }
    impl_->targets.pop_back();
    activateCurrentTarget();
}

int Renderer::targetDepth() const {
    return static_cast<int>(impl_->targets.size());
}

void Renderer::drawFullScreen(Texture* texture, BlendFunc blend, std::uint8_t opacity) {
    const Color4B color(255, 255, 255, opacity);
    const float w = designSize_.width;
    const float h = designSize_.height;
    const Vertex quad[4] = {{{0, 0}, color, {0, 1}},
                            {{w, 0}, color, {1, 1}},
                            {{0, h}, color, {0, 0}},
                            {{w, h}, color, {1, 0}}};
    drawQuad(texture, quad, blend);
}

// While targets are pushed, the new frame target is only stored; drawing moves to it once the last
// of them is popped.
void Renderer::setFrameTarget(const RefPtr<Texture>& target) {
    flush();
    impl_->frameTarget = target;
    if (impl_->targets.empty()) {
        activateCurrentTarget();
    }
}

Texture* Renderer::frameTarget() const {
    return impl_->frameTarget.get();
}

void Renderer::setPresentEnabled(bool enabled) {
    impl_->presentEnabled = enabled;
}

void Renderer::updateOutputSize() {
    int w = 0;
    int h = 0;
    // The window is asked first, as its size does not depend on the target in use. Without a
    // window, SDL reports the size of whatever target is bound, so that is trusted only when none
    // is; otherwise the last known size stays.
    if (SDL_Window* window = sdl_ != nullptr ? SDL_RenderGetWindow(sdl_) : nullptr) {
        SDL_GetWindowSizeInPixels(window, &w, &h);
    } else if (sdl_ != nullptr && SDL_GetRenderTarget(sdl_) == nullptr) {
        SDL_GetRendererOutputSize(sdl_, &w, &h);
    } else {
        w = impl_->window.outputWidth();
        h = impl_->window.outputHeight();
    }
    impl_->window = Viewport(designSize_, w, h);
}

const Viewport& Renderer::windowViewport() const {
    return impl_->window;
}

Vec2 Renderer::windowToDesign(float px, float py) const {
    return impl_->window.outputToDesign({px, py});
}

// Batches still waiting in the buffers are not included until flush() sends them.
int Renderer::drawCallsThisFrame() const { return impl_->drawCalls; }
int Renderer::quadsThisFrame() const { return impl_->quads; }
int Renderer::lastFrameDrawCalls() const { return impl_->lastDrawCalls; }
int Renderer::lastFrameQuads() const { return impl_->lastQuads; }

void Renderer::activateCurrentTarget() {
    Impl& s = *impl_;
    // A null entry on top of the stack falls through to the frame target, and a null frame target
    // to the window.
    Texture* target = !s.targets.empty() && s.targets.back() ? s.targets.back().get() : s.frameTarget.get();
    if (target == nullptr) {
        selectWindow();
        s.current = s.window;
        return;
    }
    SDL_SetRenderTarget(sdl_, target->gpuTexture(sdl_, false));
    // A target holds the design area only: its own edges clip.
    SDL_RenderSetClipRect(sdl_, nullptr);
    s.current = Viewport(designSize_, target->pixelsWide(), target->pixelsHigh());
}

void Renderer::selectWindow() {
    SDL_SetRenderTarget(sdl_, nullptr);
    // Whatever lies outside the design area must not reach the bands.
    const SDL_Rect area = designAreaPixels(impl_->window);
    SDL_RenderSetClipRect(sdl_, &area);
}

// Paints the window black, then stretches the frame over the design area, leaving the bands black.
// Blending is off, so the frame's alpha has no effect. The window stays selected afterwards; the
// next outermost beginFrame() turns back to the frame target.
void Renderer::copyFrameTargetToWindow() {
    Impl& s = *impl_;
    SDL_Texture* frame = s.frameTarget->gpuTexture(sdl_, false);
    selectWindow();
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    if (frame != nullptr) {
        const SDL_FRect area{s.window.left(), s.window.top(), s.window.width(), s.window.height()};
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(sdl_, frame, nullptr, &area);
    }
}

} // namespace eng
