#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "engine/text/TextLayout.h"

namespace eng {

// A text node in a TTF font: shaped with kerning, laid out in lines with
// optional word wrap and alignment, drawn as one textured quad per glyph
// from a shared glyph atlas, with an optional drop shadow.
//
// Letters are the characters of the text other than ' ' and '\n', counted
// from 0 in text order. Each letter has four corner colours (default white);
// on screen they are multiplied by the text colour and by the node's
// displayed colour and opacity.
//
// A font that cannot be found or read leaves a label that shows nothing
// (the miss is logged once per file name) and has no letters.
class Label : public Node {
public:
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                       float fontSize, Size dimensions = Size(0, 0),
                                       TextHAlignment hAlign = TextHAlignment::Center,
                                       TextVAlignment vAlign = TextVAlignment::Top);

    using Node::init; // the overloads below add to it, not hide it
    bool init(const std::string& text, const std::string& fontFile, float fontSize,
              Size dimensions = Size(0, 0), TextHAlignment hAlign = TextHAlignment::Center,
              TextVAlignment vAlign = TextVAlignment::Top);

    // Font: false (and no font) when the file is missing or unreadable.
    bool setTTF(const std::string& fontFile, float fontSize);
    bool hasFont() const { return font_ != nullptr; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

    // New text; every letter colour goes back to white.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Extra space in design units between neighbouring letters of a line.
    void setAdditionalKerning(float spacing);
    float getAdditionalKerning() const { return additionalKerning_; }

    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }

    // Draws the glyphs again under the text, moved by `offset`, in `color`
    // (its alpha times the displayed opacity); with a blur radius > 0 the
    // shadow glyphs are blurred by about that many pixels.
    void enableShadow(Color4B color = Color4B(0, 0, 0, 255), Vec2 offset = Vec2(2, -2),
                      int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadowEnabled_; }
    Color4B getShadowColor() const { return shadowColor_; }
    Vec2 getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }

    // Per-letter colours; indices out of range are ignored.
    int getLetterCount() const { return static_cast<int>(letterColors_.size()); }
    void setLetterColor(int index, Color4B color);
    void setLetterCornerColors(int index, Color4B bottomLeft, Color4B bottomRight, Color4B topLeft,
                               Color4B topRight);
    // Corners in the order bottom-left, bottom-right, top-left, top-right;
    // white for an index out of range.
    std::array<Color4B, 4> getLetterCornerColors(int index) const;
    // The ink box of a letter in node space (empty for a letter without ink
    // or out of range). Its glyphs are rasterised for it if they were not yet:
    // a label shapes its text when it is set and rasterises on first draw.
    Rect getLetterRect(int index) const;

    const TextLayout& getLayout() const { return layout_; }

    // Runs whenever the colour, the opacity or the letters change; a label
    // that paints its letters itself does it here.
    virtual void updateColor() {}

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(Color3B parentColor) override;

private:
    // A glyph's quad: its box in node space and its places in the atlases.
    struct GlyphQuad {
        Rect box;
        AtlasGlyph glyph;
        Rect shadowBox;
        AtlasGlyph shadowGlyph;
        int letter = 0;
    };

    void relayout();
    void ensureQuads() const;
    void refreshShadowAtlas();
    void drawShadow(Renderer& renderer, const AffineTransform& nodeToWorld);
    void drawLetters(Renderer& renderer, const AffineTransform& nodeToWorld);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.0f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    float additionalKerning_ = 0.0f;
    Color4B textColor_;

    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B(0, 0, 0, 255);
    Vec2 shadowOffset_;
    int shadowBlur_ = 0;

    RefPtr<Font> font_;
    RefPtr<GlyphAtlas> atlas_;
    RefPtr<GlyphAtlas> shadowAtlas_;
    TextLayout layout_;
    // Made from the layout when first needed (ensureQuads).
    mutable std::vector<GlyphQuad> quads_;
    mutable bool quadsStale_ = true;
    std::vector<std::array<Color4B, 4>> letterColors_;
};

} // namespace eng
