/*
 * Keeps an image as a CPU surface, a file to decode later, or a GPU render target, and makes SDL
 * textures from it when asked. gpuTexture() is the way in: it drops copies made for another
 * renderer, then has makeGpuCopy() decode if needed, upload and possibly free the CPU pixels. A
 * straight and a premultiplied copy are cached separately but share one owner and one failure
 * flag. Textures with GPU copies are listed in a shared registry, through which a renderer's
 * copies are released together.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Every texture that holds GPU copies, so a renderer can reclaim them all.
// Never destroyed: a video device torn down at exit still walks it.
std::vector<Texture*>& texturesWithGpuCopies() {
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}

constexpr int kPlaceholderSize = 64;
constexpr int kPlaceholderCell = 8;

std::uint8_t premultiply(std::uint8_t channel, std::uint8_t alpha) {
    // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.89 and gives 101, where
    // plain division would give 100. Alpha 255 leaves the channel unchanged.
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// A premultiplied copy of a straight RGBA32 surface.
SDL_Surface* premultipliedCopy(SDL_Surface* straight) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(straight, SDL_PIXELFORMAT_RGBA32, 0);
    if (copy == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < copy->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
        auto* row = static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            std::uint8_t* px = row + x * 4;
            px[0] = premultiply(px[0], px[3]);
            px[1] = premultiply(px[1], px[3]);
            px[2] = premultiply(px[2], px[3]);
        }
    }
    return copy;
}

} // namespace

Texture::~Texture() {
    releaseGpuCopy();
    SDL_FreeSurface(surface_);
}

bool Texture::init(SDL_Surface* surface, const std::string& name) {
    name_ = name;
    if (surface == nullptr) {
        return false;
    }
    // The conversion makes a new surface even when the format already matches, so the caller still
    // owns and frees the one passed in.
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (surface_ == nullptr) {
        log("Texture: cannot convert image '%s': %s", name.c_str(), SDL_GetError());
        return false;
    }
    width_ = surface_->w;
    height_ = surface_->h;
    return true;
}

bool Texture::initSharing(SDL_Surface* surface, const std::string& name) {
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        return init(surface, name);
    }
    name_ = name;
    ++surface->refcount; // SDL_FreeSurface in the destructor gives it back
    surface_ = surface;
    width_ = surface_->w;
    height_ = surface_->h;
    return true;
}

bool Texture::initRenderTarget(SDL_Renderer* renderer, int width, int height) {
    name_ = "render target";
    renderTarget_ = true;
    width_ = width;
    height_ = height;
    // Creates the GPU texture at once, because a target has no CPU pixels and the renderer is
    // known here.
    return gpuTexture(renderer, false) != nullptr;
}

bool Texture::initPlaceholder(const std::string& name) {
    SDL_Surface* checker = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (checker == nullptr) {
        return false;
    }
    const Uint32 magenta = SDL_MapRGBA(checker->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(checker->format, 0, 0, 0, 255);
    for (int cy = 0; cy < kPlaceholderSize / kPlaceholderCell; ++cy) {
        // 64 / 8 gives 8 cells each way. Cells with an even cx + cy are magenta, starting with the
        // top-left one.
        for (int cx = 0; cx < kPlaceholderSize / kPlaceholderCell; ++cx) {
            const SDL_Rect cell{cx * kPlaceholderCell, cy * kPlaceholderCell, kPlaceholderCell, kPlaceholderCell};
            SDL_FillRect(checker, &cell, (cx + cy) % 2 == 0 ? magenta : black);
        }
    }
    const bool made = init(checker, name);
    // init() took its own copy, so the checker is freed whether or not that worked.
    SDL_FreeSurface(checker);
    placeholder_ = true;
    return made;
}

bool Texture::initDeferred(const std::string& path, const std::string& name, int width, int height) {
    if (path.empty() || width <= 0 || height <= 0) {
        return false;
    }
    name_ = name;
    deferredPath_ = path;
    // Also recorded as the source, so a large image can drop its pixels after upload and be
    // decoded again.
    sourcePath_ = path;
    width_ = width;
    height_ = height;
    return true;
}

// Decodes at most once per pending path. A placeholder has a surface but still reports false, so
// callers can tell it from the real picture.
bool Texture::ensurePixels() {
    if (renderTarget_) {
        return true;
    }
    if (surface_ != nullptr) {
        return !placeholder_;
    }
    if (deferredPath_.empty()) {
        return false;
    }
    // The path is taken before decoding, so a file that fails is not tried again on the next call.
    const std::string path = std::move(deferredPath_);
    deferredPath_.clear();
    // The size already handed out stays, whatever the file turns out to hold.
    const int width = width_;
    const int height = height_;
    SDL_Surface* decoded = imagefile::load(path);
    const bool loaded = decoded != nullptr;
    // On success init() overwrites width_ and height_ with the decoded size, which is why the
    // promised size was saved above.
    const bool converted = loaded && init(decoded, name_);
    SDL_FreeSurface(decoded);
    if (converted && width_ == width && height_ == height) {
        return true;
    }
    log("Texture: image '%s' cannot be decoded (%s); drawing a placeholder", name_.c_str(),
        !loaded ? SDL_GetError() : converted ? "its size changed" : "cannot convert");
    // A picture of the wrong size may be held here, and initPlaceholder() would overwrite the
    // pointer without freeing it.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // The checker's pixels, stretched over that size.
    initPlaceholder(name_);
    // initPlaceholder() has set 64 x 64; layout done with the promised size must still hold.
    width_ = width;
    height_ = height;
    return false;
}

RefPtr<Texture> Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    return create<Texture>(surface, name);
}

RefPtr<Texture> Texture::createSharing(SDL_Surface* surface, const std::string& name) {
    RefPtr<Texture> texture = RefPtr<Texture>::make();
    return texture->initSharing(surface, name) ? texture : nullptr;
}

Size Texture::getContentSize() const {
    // 128 x 64 stored pixels with a content scale of 2 are drawn as 256 x 128 design units.
    return {static_cast<float>(width_ * contentScale_), static_cast<float>(height_ * contentScale_)};
}

void Texture::setAntiAliased(bool antiAliased) {
    antiAliased_ = antiAliased;
    // Existing copies change at once; later ones get the mode in makeGpuCopy().
    if (straight_ != nullptr) applyScaleMode(straight_);
    if (premultiplied_ != nullptr) applyScaleMode(premultiplied_);
}

SDL_Texture* Texture::gpuTexture(SDL_Renderer* renderer, bool premultiplied) {
    if (renderer == nullptr) {
        return nullptr;
    }
    // SDL textures work only with the renderer that made them, so a change of renderer drops both
    // copies. This must come before the slot is looked up.
    if (owner_ != nullptr && owner_ != renderer) {
        releaseGpuCopy();
    }
    // A render target is already premultiplied and has only one copy.
    const bool wantPremultiplied = premultiplied && !renderTarget_;
    SDL_Texture*& slot = wantPremultiplied ? premultiplied_ : straight_;
    // After one failure no new copy of either kind is tried until releaseGpuCopy() clears the
    // flag; a copy that already exists is still returned.
    if (slot == nullptr && !uploadFailed_) {
        slot = makeGpuCopy(renderer, wantPremultiplied);
        if (slot != nullptr) {
            owner_ = renderer;
            track();
        }
    }
    return slot;
}

bool Texture::upload(SDL_Renderer* renderer) {
    return gpuTexture(renderer, false) != nullptr;
}

SDL_Texture* Texture::makeGpuCopy(SDL_Renderer* renderer, bool premultiplied) {
    SDL_Texture* texture = nullptr;
    // The result is not needed: after a failed decode the checker is in surface_ and gets uploaded
    // in the picture's place.
    ensurePixels();
    if (renderTarget_) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    } else if (premultiplied) {
        SDL_Surface* source = premultipliedCopy(surface_);
        texture = source != nullptr ? SDL_CreateTextureFromSurface(renderer, source) : nullptr;
        // The upload has copied the pixels, so this temporary surface can go.
        SDL_FreeSurface(source);
    } else if (surface_ != nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer, surface_);
    }
    if (texture == nullptr) {
        log("Texture: cannot create GPU texture for '%s': %s", name_.c_str(), SDL_GetError());
        uploadFailed_ = true; // log once, then draw nothing
        return nullptr;
    }
    // SDL starts textures at NONE (or guesses); the renderer sets the real mode per draw.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    applyScaleMode(texture);
    // Comes last, because the upload above reads surface_.
    dropPixelsIfReloadable();
    return texture;
}

// The GPU copy holds the picture now; the file can give the pixels again.
// Small pictures keep theirs: effects are drawn with premultiplied blend
// pairs for the first time mid-play, and that copy is then made from memory
// rather than from the disk in the middle of a frame.
void Texture::dropPixelsIfReloadable() {
    // The limit is 102400 pixels: a 512 x 256 picture (131072) is dropped, a 256 x 256 one (65536)
    // is kept. Without a source path the pixels could not be recovered, so they stay.
    if (sourcePath_.empty() || placeholder_ || surface_ == nullptr ||
        static_cast<long>(width_) * height_ < kSmallestDroppedPixels) {
        return;
    }
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // Puts the texture back in the deferred state, so ensurePixels() decodes the file when another
    // copy is wanted.
    deferredPath_ = sourcePath_;
}

void Texture::applyScaleMode(SDL_Texture* texture) const {
    SDL_SetTextureScaleMode(texture, antiAliased_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Leaves CPU pixels and paths alone, so an image can be uploaded again. A render target loses what
// was drawn into it.
void Texture::releaseGpuCopy() {
    if (straight_ != nullptr) SDL_DestroyTexture(straight_);
    if (premultiplied_ != nullptr) SDL_DestroyTexture(premultiplied_);
    straight_ = nullptr;
    premultiplied_ = nullptr;
    owner_ = nullptr;
    uploadFailed_ = false;
    untrack();
}

void Texture::releaseGpuCopies(SDL_Renderer* renderer) {
    // Copy first: releasing edits the list.
    const std::vector<Texture*> textures = texturesWithGpuCopies();
    for (Texture* texture : textures) {
        // Textures owned by another renderer keep their copies.
        if (texture->owner_ == renderer) {
            texture->releaseGpuCopy();
        }
    }
}

void Texture::track() {
    // The flag keeps a texture with both copies from being listed twice.
    if (!tracked_) {
        texturesWithGpuCopies().push_back(this);
        tracked_ = true;
    }
}

void Texture::untrack() {
    if (tracked_) {
        auto& textures = texturesWithGpuCopies();
        textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
        tracked_ = false;
    }
}

} // namespace eng
