#pragma once

#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLayoutOptions {
    // 0 in either direction means unbounded; a width > 0 turns on word wrap.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Top;
    // Letter spacing in pixels, added between neighbouring glyphs of a line.
    float additionalKerning = 0.0f;
};

// A glyph placed in the text box: `origin` is its pen point on the baseline,
// in box space (origin at the bottom-left, y up). `letter` is the index of
// its character among the letters, i.e. the text without spaces and '\n'.
struct PlacedGlyph {
    unsigned glyph = 0;
    Vec2 origin;
    int letter = 0;
};

// Lays text out into lines of shaped glyphs: a new line at each '\n', word
// wrap at spaces when a width is given (a word longer than the width breaks
// between letters), then horizontal and vertical alignment in the box.
// Needs a Font only, no renderer.
class TextLayout final {
public:
    void layout(const Font& font, std::string_view text, const TextLayoutOptions& options);
    void clear();

    // The glyphs that carry ink (spaces left out), in text order.
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // Characters other than ' ' and '\n'.
    int letterCount() const { return letterCount_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Width of a line without its trailing spaces, and its left edge in the box.
    float lineWidth(int line) const { return lines_[static_cast<std::size_t>(line)].width; }
    float lineLeft(int line) const { return lines_[static_cast<std::size_t>(line)].left; }
    // Baseline height of a line in the box.
    float lineBaseline(int line) const { return lines_[static_cast<std::size_t>(line)].baseline; }
    // The text's own extent: widest line by number of lines times line height.
    Size textSize() const { return textSize_; }
    // The box the text is aligned in: the dimensions where given, else the text size.
    Size boxSize() const { return boxSize_; }

private:
    struct Line {
        std::size_t firstGlyph = 0;
        std::size_t endGlyph = 0;
        float width = 0.0f;
        float left = 0.0f;
        float baseline = 0.0f;
    };

    void layoutParagraph(const Font& font, std::string_view paragraph, int firstLetter,
                         const TextLayoutOptions& options);
    void mapLetters(std::string_view paragraph, int firstLetter);
    void emitLine(std::size_t begin, std::size_t end, float kerning);
    void placeLines(const Font& font, const TextLayoutOptions& options);

    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    int letterCount_ = 0;
    Size textSize_;
    Size boxSize_;

    // Scratch for one paragraph, kept to spare allocations.
    std::vector<ShapedGlyph> shaped_;
    std::vector<int> letterAtByte_;
};

} // namespace eng
