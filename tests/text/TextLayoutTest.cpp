/*
 * Checks how text becomes placed glyphs: kerning, letter indices, line breaks, wrapping, alignment
 * and box size, and that cached shaping agrees with HarfBuzz. The layout tests go through lay,
 * which runs one layout with the fixture's font, and many take their expected numbers from width
 * or the font's own metrics instead of fixed values. Coordinates have y up, so later lines have
 * smaller y. The shaping test stands apart from the fixture and loads its own fonts, because it
 * can run with whichever of them are installed.
 */
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "tests/text/SystemFont.h"

using namespace eng;

namespace {

constexpr float kSize = 64.0f;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_DEJAVU();
        // Comes after the font check, so a machine without DejaVu skips the test instead of
        // failing here.
        font = create<Font>(dejaVuSans(), kSize);
        ASSERT_TRUE(font);
    }

    TextLayout lay(const std::string& text, TextLayoutOptions options = {}) {
        TextLayout layout;
        layout.layout(*font, text, options);
        return layout;
    }
    // Measures by a full layout without dimensions, so the result is the width of the widest line,
    // with no wrapping.
    float width(const std::string& text, float kerning = 0.0f) {
        TextLayoutOptions options;
        options.additionalKerning = kerning;
        return lay(text, options).textSize().width;
    }

    RefPtr<Font> font;
};

TEST_F(TextLayoutTest, PairKerningNarrowsAV) {
    // The margin of one unit asks for real kerning, as a rounding difference would be far smaller.
    EXPECT_LT(width("AV"), width("A") + width("V") - 1.0f);
}

TEST_F(TextLayoutTest, LetterSpacingGoesBetweenGlyphs) {
    // Four letters have three gaps, so a spacing of 10 adds 30 and not 40.
    EXPECT_NEAR(width("ABCD", 10.0f) - width("ABCD"), 30.0f, 0.01f);
    EXPECT_NEAR(width("A", 10.0f), width("A"), 0.01f);
    // Trailing spaces take no room even with spacing.
    EXPECT_NEAR(width("AB  ", 10.0f), width("AB", 10.0f), 0.01f);
}

TEST_F(TextLayoutTest, LettersSkipSpacesAndLineBreaks) {
    struct Case {
        const char* text;
        int letters;
        int lines;
    };
    // Empty text has no lines, but a break at the end opens one more: "a\n\nb\n" gives "a", an
    // empty line, "b" and an empty line. Letters are characters, not bytes: the accented case is
    // five bytes long and has three letters.
    const Case cases[] = {
        {"", 0, 0},          {"abc", 3, 1},        {"a b  c", 3, 1},   {"a\nb", 2, 2},
        {"a\n\nb\n", 2, 4},  {"   ", 0, 1},        {"ffi fl", 5, 1},   {"\xC3\xA9t\xC3\xA9", 3, 1},
        {"All data will be reset.\n\nConfirm?", 27, 3},
    };
    for (const Case& c : cases) {
        const TextLayout layout = lay(c.text);
        EXPECT_EQ(layout.letterCount(), c.letters) << c.text;
        EXPECT_EQ(layout.lineCount(), c.lines) << c.text;
        // One glyph per letter, in order: ligatures are off.
        ASSERT_EQ(layout.glyphs().size(), static_cast<std::size_t>(c.letters)) << c.text;
        // The size check above stops the test first if glyphs are short, so this index stays in
        // range.
        for (int i = 0; i < c.letters; ++i) EXPECT_EQ(layout.glyphs()[static_cast<std::size_t>(i)].letter, i);
    }
}

TEST_F(TextLayoutTest, LettersRunLeftToRightAndDownTheLines) {
    const TextLayout layout = lay("ab c\nd");
    const auto& g = layout.glyphs();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_LT(g[0].origin.x, g[1].origin.x);
    EXPECT_LT(g[1].origin.x, g[2].origin.x);
    EXPECT_FLOAT_EQ(g[0].origin.y, g[2].origin.y);
    // The space has no glyph, so g[2] is the "c" and g[3] the "d" one line height below.
    EXPECT_NEAR(g[0].origin.y - g[3].origin.y, font->lineHeight(), 0.01f);
}

TEST_F(TextLayoutTest, HorizontalAlignmentInDimensions) {
    const float box = 1000.0f;
    const float line = width("Hello");
    const struct {
        TextHAlignment align;
        float left;
    } cases[] = {{TextHAlignment::Left, 0.0f},
                 {TextHAlignment::Center, (box - line) / 2},
                 {TextHAlignment::Right, box - line}};
    // Only the width is fixed. If the line were 200 wide in the box of 1000, its left edge would
    // be at 0, 400 and 800 in turn.
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.dimensions = Size(box, 0);
        options.hAlign = c.align;
        const TextLayout layout = lay("Hello", options);
        EXPECT_NEAR(layout.lineLeft(0), c.left, 0.01f);
        EXPECT_EQ(layout.boxSize().width, box);
    }
}

// With no dimensions the widest line sets the box. If the lines were 300 and 100 wide, the short
// one would start at 100 when centred and at 200 when set right.
TEST_F(TextLayoutTest, ShorterLinesAlignAgainstTheWidestWithoutDimensions) {
    const float wide = width("Wide line");
    const float narrow = width("ab");
    TextLayoutOptions options;
    options.hAlign = TextHAlignment::Center;
    TextLayout layout = lay("Wide line\nab", options);
    EXPECT_NEAR(layout.boxSize().width, wide, 0.01f);
    EXPECT_NEAR(layout.lineLeft(0), 0.0f, 0.01f);
    EXPECT_NEAR(layout.lineLeft(1), (wide - narrow) / 2, 0.01f);
    options.hAlign = TextHAlignment::Right;
    layout = lay("Wide line\nab", options);
    EXPECT_NEAR(layout.lineLeft(1), wide - narrow, 0.01f);
}

TEST_F(TextLayoutTest, VerticalAlignmentInDimensions) {
    const float box = 500.0f;
    const float textHeight = 2 * font->lineHeight();
    const struct {
        TextVAlignment align;
        float topGap;
    } cases[] = {{TextVAlignment::Top, 0.0f},
                 {TextVAlignment::Center, (box - textHeight) / 2},
                 {TextVAlignment::Bottom, box - textHeight}};
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.dimensions = Size(0, box);
        options.vAlign = c.align;
        const TextLayout layout = lay("one\ntwo", options);
        EXPECT_EQ(layout.boxSize().height, box);
        // Baselines are measured up from the bottom of the box: from its height take the gap above
        // the text, then the ascender. With no gap and an ascender of 60, the first baseline would
        // be at 440.
        EXPECT_NEAR(layout.lineBaseline(0), box - c.topGap - font->ascender(), 0.01f);
        EXPECT_NEAR(layout.lineBaseline(1), layout.lineBaseline(0) - font->lineHeight(), 0.01f);
    }
}

TEST_F(TextLayoutTest, BoxIsTheTextWithoutDimensions) {
    const TextLayout layout = lay("a\n\nb");
    // The blank line in the middle takes a full line height, so the box is three lines high.
    EXPECT_NEAR(layout.boxSize().height, 3 * font->lineHeight(), 0.01f);
    EXPECT_EQ(layout.boxSize(), layout.textSize());
    EXPECT_EQ(lay("").boxSize(), Size());
}

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidth) {
    // The limit is exactly the width of one line, so this also checks that a line which just fits
    // is not broken.
    const float limit = width("ab ab");
    TextLayoutOptions options;
    options.dimensions = Size(limit, 0);
    options.hAlign = TextHAlignment::Left;
    const TextLayout layout = lay("ab ab  ab ab", options);
    ASSERT_EQ(layout.lineCount(), 2);
    EXPECT_NEAR(layout.lineWidth(0), limit, 0.01f);
    EXPECT_NEAR(layout.lineWidth(1), limit, 0.01f);
    // The spaces at the break vanish: the second line starts at its first letter.
    EXPECT_EQ(layout.letterCount(), 8);
    // Letters 0 to 3 are on the first line, so glyph 4 opens the second and must share the left
    // edge of glyph 0.
    EXPECT_NEAR(layout.glyphs()[4].origin.x, layout.glyphs()[0].origin.x, 0.01f);
    EXPECT_EQ(layout.boxSize().width, limit);
}

TEST_F(TextLayoutTest, OverlongWordBreaksBetweenLetters) {
    const float limit = width("abcd");
    TextLayoutOptions options;
    options.dimensions = Size(limit, 0);
    const TextLayout layout = lay("abcdefghij", options);
    // Where the breaks fall depends on the widths of the letters, so the test asks for at least
    // three lines, for no letter lost and for no line over the limit.
    EXPECT_GE(layout.lineCount(), 3);
    EXPECT_EQ(layout.glyphs().size(), 10u);
    for (int i = 0; i < layout.lineCount(); ++i) EXPECT_LE(layout.lineWidth(i), limit + 0.01f);
}

TEST_F(TextLayoutTest, MalformedUtf8StillLaysOut) {
    // Three kinds of bad UTF-8: FF can start no character, C3 needs a following byte that the
    // space is not, and 80 is a continuation byte with nothing before it.
    const TextLayout layout = lay("a\xFF\xC3 b\x80");
    // Only "a" and "b" are certain to count; how many letters the bad bytes give is left open.
    EXPECT_GE(layout.letterCount(), 2);
    for (const PlacedGlyph& g : layout.glyphs()) {
        EXPECT_GE(g.letter, 0);
        EXPECT_LT(g.letter, layout.letterCount());
    }
}

} // namespace

// Timer and counter texts are put together from shapes kept per font; they
// must come out as HarfBuzz shapes the whole text, in every font the game
// draws them in (DejaVu kerns several digit and punctuation pairs).
TEST(CounterShaping, MatchesHarfBuzzForTimerAndCounterTexts) {
    // A font that is not installed gives an empty path, which the loop below passes over.
    const std::string fonts[] = {dejaVuSans(), findSystemFont("Dosis-ExtraBold.otf"),
                                 findSystemFont("LeagueSpartan-Black.otf")};
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a timer", "03.01"},     {"a timer over ten", "17.40"}, {"no best time", "--.--"},
        {"a counter", "03/14"},   {"one digit", "7"},            {"clock", "1:07.99"},
        {"spaced", "09.69 / 10.00 / --.--"}, {"every digit", "0123456789"}, {"repeats", "1111"},
        {"not a counter", "Gem 3"},
    };
    int fontsTried = 0;
    for (const std::string& path : fonts) {
        if (path.empty()) continue;
        ++fontsTried;
        // Each path gets a new font object, so the first pass starts with no shapes kept from
        // another font.
        eng::RefPtr<eng::Font> font = eng::RefPtr<eng::Font>::make();
        ASSERT_TRUE(font->init(path, 57.0f)) << path;
        for (int pass = 0; pass < 2; ++pass) { // the first pass fills the cache, the second reads it
            for (const auto& c : cases) {
                std::vector<eng::ShapedGlyph> fast;
                std::vector<eng::ShapedGlyph> reference;
                font->shape(c.text, fast);
                font->shapeWithHarfBuzz(c.text, reference);
                // Stops on a difference in length, since the loop below indexes both lists by the
                // same number.
                ASSERT_EQ(fast.size(), reference.size()) << path << ": " << c.what;
                for (std::size_t i = 0; i < fast.size(); ++i) {
                    EXPECT_EQ(fast[i].glyph, reference[i].glyph) << path << ": " << c.what << " #" << i;
                    EXPECT_EQ(fast[i].cluster, reference[i].cluster) << path << ": " << c.what << " #" << i;
                    EXPECT_FLOAT_EQ(fast[i].xAdvance, reference[i].xAdvance) << path << ": " << c.what << " #" << i;
                    EXPECT_FLOAT_EQ(fast[i].xOffset, reference[i].xOffset) << path << ": " << c.what << " #" << i;
                    EXPECT_FLOAT_EQ(fast[i].yOffset, reference[i].yOffset) << path << ": " << c.what << " #" << i;
                }
            }
        }
    }
    // Reports a skip, as a pass would be misleading when nothing was compared.
    if (fontsTried == 0) GTEST_SKIP() << "no font to shape with";
}
