#include "engine/text/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Empty pixels between glyphs, so filtering never picks up a neighbour.
constexpr int kGap = 1;

SDL_Surface* createClearSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // White with zero alpha: filtered edges fade out without a dark fringe.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

// One box-blur pass along rows (step 1) or columns (step = width).
void boxBlurPass(std::vector<std::uint8_t>& pixels, std::vector<std::uint8_t>& scratch, int lines,
                 int length, int lineStep, int step, int radius) {
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        int sum = 0;
        auto at = [&](int i) -> int {
            return (i < 0 || i >= length) ? 0 : pixels[static_cast<std::size_t>(base + i * step)];
        };
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            scratch[static_cast<std::size_t>(base + i * step)] = static_cast<std::uint8_t>(sum / window);
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    pixels.swap(scratch);
}

// Spreads the coverage by about `radius` pixels: two box passes each way
// come close to a gaussian. The bitmap grows by the spread on every side.
void blurBitmap(GlyphBitmap& bitmap, int radius) {
    const int box = (radius + 1) / 2;
    const int pad = 2 * box;
    const int width = bitmap.width + 2 * pad;
    const int height = bitmap.height + 2 * pad;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>((y + pad) * width + pad)],
                    &bitmap.coverage[static_cast<std::size_t>(y * bitmap.width)],
                    static_cast<std::size_t>(bitmap.width));
    }
    std::vector<std::uint8_t> scratch(pixels.size());
    for (int pass = 0; pass < 2; ++pass) {
        boxBlurPass(pixels, scratch, height, width, width, 1, box);
        boxBlurPass(pixels, scratch, width, height, 1, width, box);
    }
    bitmap.coverage.swap(pixels);
    bitmap.width = width;
    bitmap.height = height;
    bitmap.left -= pad;
    bitmap.top += pad;
}

} // namespace

GlyphAtlas::~GlyphAtlas() {
    if (surface_) SDL_FreeSurface(surface_);
}

bool GlyphAtlas::init(const RefPtr<Font>& font, int blurRadius) {
    font_ = font;
    blurRadius_ = std::max(0, blurRadius);
    if (!font_) {
        log("GlyphAtlas: cannot create an atlas without a font");
        return false;
    }
    return true;
}

int GlyphAtlas::width() const { return surface_ ? surface_->w : kInitialSize; }
int GlyphAtlas::height() const { return surface_ ? surface_->h : kInitialSize; }

const AtlasGlyph& GlyphAtlas::glyph(unsigned glyphIndex) {
    auto found = glyphs_.find(glyphIndex);
    if (found == glyphs_.end()) {
        found = glyphs_.emplace(glyphIndex, addGlyph(glyphIndex)).first;
    }
    return found->second;
}

AtlasGlyph GlyphAtlas::addGlyph(unsigned glyphIndex) {
    AtlasGlyph placed;
    GlyphBitmap bitmap;
    if (!font_->rasterize(glyphIndex, bitmap) || bitmap.width == 0 || bitmap.height == 0) {
        return placed;
    }
    if (blurRadius_ > 0) blurBitmap(bitmap, blurRadius_);
    int x = 0;
    int y = 0;
    if (!reserve(bitmap.width, bitmap.height, x, y)) {
        if (!loggedFull_) {
            log("GlyphAtlas: atlas full for %s at size %g; some letters are not drawn",
                font_->path().c_str(), static_cast<double>(font_->pixelSize()));
            loggedFull_ = true;
        }
        return placed;
    }
    blit(bitmap, x, y);
    placed = {x, y, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    textureStale_ = true;
    return placed;
}

bool GlyphAtlas::reserve(int width, int height, int& x, int& y) {
    // The pixels are made with the first glyph that has ink: a run that
    // never draws text never rasterises any, and needs none.
    if (!surface_) {
        surface_ = createClearSurface(kInitialSize, kInitialSize);
        if (!surface_) {
            log("GlyphAtlas: cannot create an atlas: %s", SDL_GetError());
            return false;
        }
    }
    while (true) {
        if (shelfX_ + width + kGap > surface_->w) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        const bool fitsAcross = width + 2 * kGap <= surface_->w;
        if (fitsAcross && shelfY_ + height + 2 * kGap <= surface_->h) {
            x = shelfX_ + kGap;
            y = shelfY_ + kGap;
            shelfX_ += width + kGap;
            shelfHeight_ = std::max(shelfHeight_, height + kGap);
            return true;
        }
        if (!grow(!fitsAcross)) return false;
    }
}

// Doubles the height (or the width, for a glyph wider than the atlas);
// glyphs keep their pixel places.
bool GlyphAtlas::grow(bool wider) {
    int width = surface_->w;
    int height = surface_->h;
    if (wider ? width >= kMaxSize : height >= kMaxSize) return false;
    (wider ? width : height) *= 2;
    SDL_Surface* bigger = createClearSurface(width, height);
    if (!bigger) return false;
    SDL_BlitSurface(surface_, nullptr, bigger, nullptr);
    SDL_FreeSurface(surface_);
    surface_ = bigger;
    // The old shelves stay where they are; new glyphs go below them.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
    textureStale_ = true;
    return true;
}

void GlyphAtlas::blit(const GlyphBitmap& bitmap, int x, int y) {
    SDL_LockSurface(surface_);
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    for (int row = 0; row < bitmap.height; ++row) {
        std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(y + row) * surface_->pitch + x * 4;
        const std::uint8_t* in = &bitmap.coverage[static_cast<std::size_t>(row * bitmap.width)];
        for (int col = 0; col < bitmap.width; ++col) {
            out[col * 4 + 3] = in[col];
        }
    }
    SDL_UnlockSurface(surface_);
}

Texture* GlyphAtlas::texture() {
    if (!surface_) return nullptr;
    if (textureStale_) {
        const std::string name = "glyphs of " + font_->path() + " at " +
                                 std::to_string(font_->pixelSize()) +
                                 (blurRadius_ > 0 ? " blurred " + std::to_string(blurRadius_) : "");
        // The texture holds the atlas's own pixels, not a copy: glyphs added
        // later only fill free places, and get a new texture of their own.
        texture_ = Texture::createSharing(surface_, name);
        textureStale_ = false;
    }
    return texture_.get();
}

} // namespace eng
