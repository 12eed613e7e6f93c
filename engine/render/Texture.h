#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// An image in pixels, kept on the CPU and copied to the GPU on demand.
//
// A large image read from a file (at least kSmallestDroppedPixels pixels)
// lets go of its CPU pixels once its GPU copy is made (rememberSource): they
// are decoded from the file again only if a further copy is wanted (a
// premultiplied one, a new renderer). Small ones keep theirs for that.
//
// A picture may be stored smaller than it is drawn: its content size is its
// pixel size times its content scale (setContentScale, 1 by default).
//
// An image may also be known by its size alone (initDeferred): its file is
// decoded the first time its pixels are needed (a GPU copy, ensurePixels()),
// so runs that never draw (the stage tools, logic tests) decode nothing. A
// file that fails to decode then is logged once and drawn as the checker.
//
// Alpha: image textures hold straight (unpremultiplied) alpha, as PNG files
// do. Blend pairs whose source factor is not SRC_ALPHA expect premultiplied
// colour (as GL games load their PNGs); for those the renderer draws from a
// premultiplied copy, made once on first use. Render targets are filled by
// blending, which leaves premultiplied colour in them, and count as such.
//
// The GPU copies belong to one SDL renderer at a time; a renderer that goes
// away calls releaseGpuCopies() first, so no texture outlives its renderer.
class Texture final : public Ref {
public:
    // Tile sets and full pictures are above this; effects and parts below.
    static constexpr long kSmallestDroppedPixels = 320L * 320L;

    ~Texture() override;

    // From a copy of `surface` (any pixel format; converted to RGBA).
    bool init(SDL_Surface* surface, const std::string& name);
    // Holds `surface` itself when it is RGBA32 (a copy otherwise), so that a
    // picture the caller keeps anyway is not in memory twice. The caller may
    // only fill places no drawing reads afterwards (as a glyph atlas adds
    // glyphs); pixels that change what is drawn want a new texture.
    bool initSharing(SDL_Surface* surface, const std::string& name);
    // A GPU render target of the given pixel size, with real alpha.
    bool initRenderTarget(SDL_Renderer* renderer, int width, int height);
    // The 64 x 64 magenta and black checker shown in place of a missing image.
    bool initPlaceholder(const std::string& name);
    // Known by its size; the pixels are decoded from `path` when first needed.
    bool initDeferred(const std::string& path, const std::string& name, int width, int height);

    // Decodes a deferred image now; false (logged once) when it cannot be,
    // and then the checker stands in. True at once for decoded images.
    bool ensurePixels();
    bool hasPixels() const { return surface_ != nullptr; }

    static RefPtr<Texture> createFromSurface(SDL_Surface* surface, const std::string& name);
    static RefPtr<Texture> createSharing(SDL_Surface* surface, const std::string& name);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The size it is drawn at, in design units: pixels times the content scale.
    Size getContentSize() const;
    void setContentScale(int scale) { contentScale_ = scale > 0 ? scale : 1; }
    int contentScale() const { return contentScale_; }
    // The file the pixels came from: after its GPU copy is made the texture
    // keeps only its size, and decodes the file again when it must.
    void rememberSource(const std::string& path) { sourcePath_ = path; }
    const std::string& name() const { return name_; }
    bool isRenderTarget() const { return renderTarget_; }
    bool isPlaceholder() const { return placeholder_; }
    // Linear filtering (default) or nearest, for pixel-exact tiles.
    void setAntiAliased(bool antiAliased);

    // The GPU texture for `renderer`, made on first call; null on failure
    // (logged once). `premultiplied` picks the premultiplied copy.
    SDL_Texture* gpuTexture(SDL_Renderer* renderer, bool premultiplied);
    // Makes the straight GPU copy now, so the first frame need not.
    bool upload(SDL_Renderer* renderer);

    // Drops every texture's GPU copies made for `renderer`.
    static void releaseGpuCopies(SDL_Renderer* renderer);
    void releaseGpuCopy();

private:
    SDL_Texture* makeGpuCopy(SDL_Renderer* renderer, bool premultiplied);
    void applyScaleMode(SDL_Texture* texture) const;
    void track();
    void untrack();
    void dropPixelsIfReloadable();

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr; // straight RGBA32; null for render targets and until decoded
    std::string deferredPath_;       // the file to decode, while not decoded yet
    std::string sourcePath_;         // the file the pixels can be decoded from again
    int contentScale_ = 1;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* straight_ = nullptr;
    SDL_Texture* premultiplied_ = nullptr;
    bool renderTarget_ = false;
    bool placeholder_ = false;
    bool antiAliased_ = true;
    bool uploadFailed_ = false;
    bool tracked_ = false;
};

} // namespace eng
