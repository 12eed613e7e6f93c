/*
 * Turns text into coloured, textured quads. Changes to text, font or alignment run the layout at
 * once and mark the quads stale; ensureQuads() rebuilds them on the next draw or measurement,
 * which is also when glyphs enter the atlas. Colours stay out of the quads and are combined while
 * drawing, so changing them costs no layout. The font and its atlas are set together: either both
 * are present or the label draws nothing.
 */
#include "engine/text/Label.h"

#include <cmath>

#include "engine/text/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr Color4B kWhite(255, 255, 255, 255);
constexpr std::array<Color4B, 4> kWhiteCorners = {kWhite, kWhite, kWhite, kWhite};

// Multiplies two 0-255 values as fractions of 255, rounding to nearest: 255 leaves the other value
// as it is, and 128 by 128 gives 16511 / 255 = 64.
std::uint8_t mul8(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// The box of an atlas glyph drawn with its pen point at `origin`, on whole
// units so that at scale 1 each texel lands on one pixel and stays sharp.
Rect glyphBox(const AtlasGlyph& glyph, Vec2 origin) {
    const auto width = static_cast<float>(glyph.width);
    const auto height = static_cast<float>(glyph.height);
    // Only the pen is rounded, as left, top and height are whole already. A pen at y 20.4 with top
    // 9 and height 12 gives a box from 17 to 29.
    return Rect(std::round(origin.x) + static_cast<float>(glyph.left),
                std::round(origin.y) + static_cast<float>(glyph.top) - height, width, height);
}

// Fills a quad's corners (bottom-left, bottom-right, top-left, top-right).
void fillQuad(Vertex (&quad)[4], const Rect& box, const AtlasGlyph& glyph, const GlyphAtlas& atlas,
              const AffineTransform& toWorld) {
    // The atlas may have grown since the quads were built, so texture coordinates are worked out
    // from its present size at each draw. The pixel places they start from do not move.
    const float invW = 1.0f / static_cast<float>(atlas.width());
    const float invH = 1.0f / static_cast<float>(atlas.height());
    const float u0 = static_cast<float>(glyph.x) * invW;
    const float u1 = static_cast<float>(glyph.x + glyph.width) * invW;
    // Atlas rows run downwards while node space runs upwards, so the smaller v belongs to the
    // box's upper edge.
    const float vTop = static_cast<float>(glyph.y) * invH;
    const float vBottom = static_cast<float>(glyph.y + glyph.height) * invH;
    quad[0].position = toWorld.apply(Vec2(box.getMinX(), box.getMinY()));
    quad[1].position = toWorld.apply(Vec2(box.getMaxX(), box.getMinY()));
    quad[2].position = toWorld.apply(Vec2(box.getMinX(), box.getMaxY()));
    quad[3].position = toWorld.apply(Vec2(box.getMaxX(), box.getMaxY()));
    quad[0].texCoord = Vec2(u0, vBottom);
    quad[1].texCoord = Vec2(u1, vBottom);
    quad[2].texCoord = Vec2(u0, vTop);
    quad[3].texCoord = Vec2(u1, vTop);
}

} // namespace

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return eng::create<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

// A label without its font is still a valid node: it shows nothing.
bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    text_ = text;
    // Comes last because it runs the layout, which reads the text, dimensions and alignment set
    // above.
    setTTF(fontFile, fontSize);
    return true;
}

bool Label::setTTF(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    font_ = FontCache::getInstance().font(fontFile, fontSize);
    atlas_ = FontCache::getInstance().atlas(font_, 0);
    // Keeps hasFont() false unless there is an atlas to draw from too.
    if (!atlas_) font_.reset();
    // Glyph indices belong to one font, so the shadow must move to the new font's atlas before any
    // quads are rebuilt.
    refreshShadowAtlas();
    // An emptied list makes relayout() refill it with white, even when the new layout has as many
    // letters as before.
    letterColors_.clear();
    relayout();
    return hasFont();
}

void Label::setString(const std::string& text) {
    // Counters and timers set their text every frame; most frames it is the same.
    if (text == text_ && letterColors_.empty()) {
        return;
    }
    text_ = text;
    letterColors_.clear();
    relayout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }

void Label::setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    relayout();
}

void Label::setAdditionalKerning(float spacing) {
    additionalKerning_ = spacing;
    relayout();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    // No quads are rebuilt here: drawLetters() reads the text colour afresh.
    updateColor();
}

void Label::enableShadow(Color4B color, Vec2 offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius > 0 ? blurRadius : 0;
    refreshShadowAtlas();
    // The offset and the shadow glyph places are stored in the quads, so they have to be built
    // again.
    quadsStale_ = true;
}

void Label::disableShadow() {
    shadowEnabled_ = false;
    shadowAtlas_.reset();
}

// A sharp shadow reuses the letters' own atlas; a blurred one has its own.
void Label::refreshShadowAtlas() {
    if (!shadowEnabled_ || !font_) {
        shadowAtlas_.reset();
    } else if (shadowBlur_ == 0) {
        shadowAtlas_ = atlas_;
    } else {
        shadowAtlas_ = FontCache::getInstance().atlas(font_, shadowBlur_);
    }
}

void Label::setLetterColor(int index, Color4B color) {
    setLetterCornerColors(index, color, color, color, color);
}

void Label::setLetterCornerColors(int index, Color4B bottomLeft, Color4B bottomRight, Color4B topLeft,
                                  Color4B topRight) {
    if (index < 0 || index >= getLetterCount()) return;
    // Takes effect at the next draw without touching the quads, which hold only the letter's
    // index.
    letterColors_[static_cast<std::size_t>(index)] = {bottomLeft, bottomRight, topLeft, topRight};
}

std::array<Color4B, 4> Label::getLetterCornerColors(int index) const {
    if (index < 0 || index >= getLetterCount()) return kWhiteCorners;
    return letterColors_[static_cast<std::size_t>(index)];
}

Rect Label::getLetterRect(int index) const {
    ensureQuads();
    Rect box;
    bool found = false;
    for (const GlyphQuad& quad : quads_) {
        if (quad.letter != index || quad.glyph.width == 0) continue;
        // The first box is taken as it is; a union with the empty starting box could stretch the
        // result towards the origin.
        box = found ? box.unionWithRect(quad.box) : quad.box;
        found = true;
    }
    return box;
}

void Label::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The base class goes first, so that updateColor() sees the new displayed value.
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Label::updateDisplayedColor(Color3B parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

// Lays the text out again; letter colours survive unless the count changes.
void Label::relayout() {
    if (font_) {
        TextLayoutOptions options;
        options.dimensions = dimensions_;
        options.hAlign = hAlign_;
        options.vAlign = vAlign_;
        options.additionalKerning = additionalKerning_;
        layout_.layout(*font_, text_, options);
    } else {
        layout_.clear();
    }
    // Without a font the label still takes up the dimensions it was given.
    setContentSize(font_ ? layout_.boxSize() : dimensions_);
    if (letterColors_.size() != static_cast<std::size_t>(layout_.letterCount())) {
        // Keeps one entry per laid-out letter, which drawLetters() relies on when it indexes by
        // letter without a check.
        letterColors_.assign(static_cast<std::size_t>(layout_.letterCount()), kWhiteCorners);
    }
    // Set before updateColor(), since an override may call getLetterRect() and must get boxes of
    // the new layout.
    quadsStale_ = true;
    updateColor();
}

// Glyphs are rasterised when the label is first drawn or measured, so a run
// that never draws (the stage tools) only shapes its text.
void Label::ensureQuads() const {
    if (!quadsStale_) return;
    quadsStale_ = false;
    quads_.clear();
    // Leaves the list empty, which is what stops draw() before it uses the missing atlas.
    if (!atlas_) return;
    quads_.reserve(layout_.glyphs().size());
    for (const PlacedGlyph& placed : layout_.glyphs()) {
        GlyphQuad quad;
        quad.letter = placed.letter;
        quad.glyph = atlas_->glyph(placed.glyph);
        quad.box = glyphBox(quad.glyph, placed.origin);
        if (shadowAtlas_) {
            quad.shadowGlyph = shadowAtlas_->glyph(placed.glyph);
            // The offset is added before rounding, so the shadow lands on whole units too: a pen
            // at 10.3 moved by 2.5 rounds to 13.
            quad.shadowBox = glyphBox(quad.shadowGlyph, placed.origin + shadowOffset_);
        }
        quads_.push_back(quad);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    ensureQuads();
    if (quads_.empty()) return;
    // All shadows are drawn before the first letter, so none falls over a neighbouring letter.
    if (shadowEnabled_ && shadowAtlas_) drawShadow(renderer, nodeToWorld);
    drawLetters(renderer, nodeToWorld);
}

void Label::drawShadow(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Fetched after ensureQuads() has added the glyphs, so the texture includes them.
    Texture* texture = shadowAtlas_->texture();
    if (!texture) return;
    Color4B color = shadowColor_;
    color.a = mul8(color.a, getDisplayedOpacity());
    Vertex quad[4];
    // Set once for the whole run, as fillQuad() writes only positions and texture coordinates.
    for (Vertex& corner : quad) corner.color = color;
    for (const GlyphQuad& glyph : quads_) {
        if (glyph.shadowGlyph.width == 0) continue;
        fillQuad(quad, glyph.shadowBox, glyph.shadowGlyph, *shadowAtlas_, nodeToWorld);
        renderer.drawQuad(texture, quad, BlendFunc::alphaBlend());
    }
}

void Label::drawLetters(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture* texture = atlas_->texture();
    if (!texture) return;
    const Color3B tint = getDisplayedColor();
    const Color4B base(mul8(textColor_.r, tint.r), mul8(textColor_.g, tint.g), mul8(textColor_.b, tint.b),
                       mul8(textColor_.a, getDisplayedOpacity()));
    Vertex quad[4];
    for (const GlyphQuad& glyph : quads_) {
        // Zero width marks a glyph without ink or one the atlas had no room for.
        if (glyph.glyph.width == 0) continue;
        fillQuad(quad, glyph.box, glyph.glyph, *atlas_, nodeToWorld);
        const auto& corners = letterColors_[static_cast<std::size_t>(glyph.letter)];
        for (int i = 0; i < 4; ++i) {
            const Color4B& c = corners[static_cast<std::size_t>(i)];
            // Corners and vertices share one order, so the same index serves both. A white corner
            // leaves the base colour unchanged: 255 with 200 gives 200.
            quad[i].color = Color4B(mul8(c.r, base.r), mul8(c.g, base.g), mul8(c.b, base.b), mul8(c.a, base.a));
        }
        renderer.drawQuad(texture, quad, BlendFunc::alphaBlend());
    }
}

} // namespace eng
