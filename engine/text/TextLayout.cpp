/*
 * Breaks text into lines of shaped glyphs and places them in a box. layout() cuts the text at each
 * '\n' and passes the paragraphs through mapLetters(), the font's shaping and a greedy wrap loop,
 * which hands finished lines to emitLine(). Glyph origins stay relative to their own line until
 * placeLines() runs last, because alignment needs the widest line and the number of lines. shaped_
 * and letterAtByte_ describe the current paragraph only.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

constexpr int kNotALetter = -1;

// UTF-8 continuation bytes have the top bits 10: of the pair C3 A9, only C3 starts a character.
bool startsCodepoint(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Where a wrapped line may end: glyphs a hair past the width still fit, so
// text laid out at its own measured width never wraps.
constexpr float kWrapTolerance = 0.01f;

} // namespace

void TextLayout::clear() {
    glyphs_.clear();
    lines_.clear();
    letterCount_ = 0;
    textSize_ = Size();
    boxSize_ = Size();
}

void TextLayout::layout(const Font& font, std::string_view text, const TextLayoutOptions& options) {
    clear();
    // Empty text gives no lines at all, while "a\n" gives two, the second one empty.
    if (!text.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            const std::string_view paragraph =
                text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            // mapLetters() moves letterCount_ on, so letter numbers run through the whole text
            // instead of restarting in each paragraph.
            layoutParagraph(font, paragraph, letterCount_, options);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    placeLines(font, options);
}

// Letter index of each character start byte; spaces get kNotALetter.
void TextLayout::mapLetters(std::string_view paragraph, int firstLetter) {
    letterAtByte_.assign(paragraph.size(), kNotALetter);
    int letter = firstLetter;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        if (!startsCodepoint(paragraph[i])) {
            // letter has already moved past the character this byte continues, hence the - 1. From
            // firstLetter 0, the bytes C3 A9 20 61 map to 0, 0, -1, 1.
            letterAtByte_[i] = letter - 1;
        } else if (paragraph[i] != ' ') {
            letterAtByte_[i] = letter++;
        }
    }
    letterCount_ = letter;
}

void TextLayout::layoutParagraph(const Font& font, std::string_view paragraph, int firstLetter,
                                 const TextLayoutOptions& options) {
    mapLetters(paragraph, firstLetter);
    font.shape(paragraph, shaped_);
    const float kerning = options.additionalKerning;
    const float maxWidth = options.dimensions.width;
    const std::size_t count = shaped_.size();
    auto isSpace = [&](std::size_t i) { return letterAtByte_[shaped_[i].cluster] == kNotALetter; };

    // A blank paragraph still becomes a line, so it takes up its line height.
    if (count == 0) {
        emitLine(0, 0, kerning);
        return;
    }
    std::size_t begin = 0;
    bool wrapped = false;
    while (begin < count) {
        // Only wrapped lines drop their leading spaces; those that open a paragraph stay as
        // indentation.
        if (wrapped) {
            while (begin < count && isSpace(begin)) ++begin;
            if (begin == count) break;
        }
        float pen = 0.0f;
        std::size_t lastSpace = std::string_view::npos;
        std::size_t i = begin;
        for (; i < count; ++i) {
            // i > begin keeps at least one glyph on the line, so the loop advances even when a
            // glyph is wider than the box. Spaces may hang over the edge. With width 25, advances
            // of 10 and no kerning, "ab cd" overflows at c (30 + 10), breaks at the space and
            // leaves "cd" for the next line.
            const bool overflows = maxWidth > 0.0f && i > begin && !isSpace(i) &&
                                   pen + shaped_[i].xAdvance > maxWidth + kWrapTolerance;
            if (overflows) break;
            if (isSpace(i)) lastSpace = i;
            pen += shaped_[i].xAdvance + kerning;
        }
        if (i == count) {
            emitLine(begin, count, kerning);
            break;
        }
        // Break at the last space of the line, or between letters when one
        // word alone is wider than the box.
        const bool breakAtSpace = lastSpace != std::string_view::npos && lastSpace > begin;
        const std::size_t end = breakAtSpace ? lastSpace : i;
        emitLine(begin, end, kerning);
        begin = breakAtSpace ? lastSpace + 1 : i;
        wrapped = true;
    }
}

// Places glyphs [begin, end) of the current paragraph as one line, x from its
// left edge; alignment comes later in placeLines().
void TextLayout::emitLine(std::size_t begin, std::size_t end, float kerning) {
    Line line;
    line.firstGlyph = glyphs_.size();
    float pen = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const ShapedGlyph& shaped = shaped_[i];
        const int letter = letterAtByte_[shaped.cluster];
        // A space moves the pen but places no glyph. With advances of 10 and kerning 2, "a b" puts
        // b at 24 and gets width 34, without the kerning after b.
        if (letter != kNotALetter) {
            glyphs_.push_back({shaped.glyph, Vec2(pen + shaped.xOffset, shaped.yOffset), letter});
            // Spaces at the end of a line take no room.
            line.width = pen + shaped.xAdvance;
        }
        pen += shaped.xAdvance + kerning;
    }
    line.endGlyph = glyphs_.size();
    lines_.push_back(line);
}

void TextLayout::placeLines(const Font& font, const TextLayoutOptions& options) {
    const float lineHeight = font.lineHeight();
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    textSize_ = Size(widest, lineHeight * static_cast<float>(lines_.size()));
    boxSize_ = Size(options.dimensions.width > 0.0f ? options.dimensions.width : textSize_.width,
                    options.dimensions.height > 0.0f ? options.dimensions.height : textSize_.height);

    const float spareHeight = boxSize_.height - textSize_.height;
    float topGap = 0.0f;
    if (options.vAlign == TextVAlignment::Center) topGap = spareHeight / 2.0f;
    if (options.vAlign == TextVAlignment::Bottom) topGap = spareHeight;

    for (std::size_t n = 0; n < lines_.size(); ++n) {
        Line& line = lines_[n];
        const float spareWidth = boxSize_.width - line.width;
        if (options.hAlign == TextHAlignment::Center) line.left = spareWidth / 2.0f;
        if (options.hAlign == TextHAlignment::Right) line.left = spareWidth;
        // y grows upwards, so later lines get lower baselines. In a box 100 high, two centred
        // lines of height 20 with ascender 16 get topGap 30 and baselines 54 and 34.
        line.baseline =
            boxSize_.height - topGap - font.ascender() - lineHeight * static_cast<float>(n);
        for (std::size_t g = line.firstGlyph; g < line.endGlyph; ++g) {
            glyphs_[g].origin += Vec2(line.left, line.baseline);
        }
    }
}

} // namespace eng
