#pragma once

#include <unordered_map>

#include "engine/text/Font.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace eng {


// Where a glyph sits in the atlas (pixels, top-left origin) and how its
// bitmap sits against the pen point on the baseline (y up). A glyph without
// ink (or one that did not fit) has zero width and height.
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The glyphs of one font at one size, rasterised once each on first use into
// one RGBA surface: white, with the coverage as alpha, so vertex colours tint
// them. With a blur radius the coverage is blurred first, for soft shadows.
// The surface is made with the first glyph that has ink (until then
// surface() and texture() are null and the size is kInitialSize square), and
// goes up to a Texture when a renderer asks for it.
class GlyphAtlas final : public Ref {
public:
    GlyphAtlas() = default;
    ~GlyphAtlas() override;

    bool init(const RefPtr<Font>& font, int blurRadius);

    // The glyph's place, rasterising it on first use.
    const AtlasGlyph& glyph(unsigned glyphIndex);

    int width() const;
    int height() const;
    int blurRadius() const { return blurRadius_; }
    const Font& font() const { return *font_; }
    SDL_Surface* surface() const { return surface_; }
    // The surface as a texture for drawing, copied anew after new glyphs;
    // null when SDL cannot make one.
    Texture* texture();

    static constexpr int kInitialSize = 256;
    static constexpr int kMaxSize = 4096;

private:
    AtlasGlyph addGlyph(unsigned glyphIndex);
    bool reserve(int width, int height, int& x, int& y);
    bool grow(bool wider);
    void blit(const GlyphBitmap& bitmap, int x, int y);

    RefPtr<Font> font_;
    int blurRadius_ = 0;
    SDL_Surface* surface_ = nullptr;
    std::unordered_map<unsigned, AtlasGlyph> glyphs_;
    // Shelf packing: glyphs fill a row left to right; a new shelf starts below.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool loggedFull_ = false;

    RefPtr<Texture> texture_;
    bool textureStale_ = true;
};

} // namespace eng
