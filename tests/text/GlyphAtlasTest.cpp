/*
 * Checks the glyph atlas by reading its surface directly: glyphs are white with their coverage in
 * alpha, stored once, widened by blur, kept when the atlas grows and skipped when too big. Most
 * tests shape a short text to get a glyph number, ask the atlas for that glyph's box, and then
 * look at the box or the pixels inside it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/core/Log.h"
#include "tests/text/SystemFont.h"

using namespace eng;

namespace {

std::uint8_t alphaAt(const GlyphAtlas& atlas, int x, int y) {
    const SDL_Surface* s = atlas.surface();
    // Four bytes a pixel with alpha last. Rows are stepped by pitch, since a surface may pad them
    // beyond width * 4.
    return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

// The glyph's pixels as they sit in the atlas (RGBA rows).
std::vector<std::uint8_t> pixelsOf(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    // Copying row by row leaves out the pitch, so results taken before and after the atlas changes
    // size can be compared directly.
    std::vector<std::uint8_t> out;
    const SDL_Surface* s = atlas.surface();
    for (int y = g.y; y < g.y + g.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row + g.x * 4, row + (g.x + g.width) * 4);
    }
    return out;
}

// Gives 0 for an empty box, since the loops never run.
int maxAlpha(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    int best = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) best = std::max<int>(best, alphaAt(atlas, x, y));
    return best;
}

unsigned glyphFor(const Font& font, const char* text) {
    std::vector<ShapedGlyph> shaped;
    font.shape(text, shaped);
    // Only the first glyph counts; at(0) throws if the text shapes to nothing.
    return shaped.at(0).glyph;
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_DEJAVU(); }
};

TEST_F(GlyphAtlasTest, GlyphIsWhiteCoverageStoredOnce) {
    auto font = create<Font>(dejaVuSans(), 48.0f);
    auto atlas = create<GlyphAtlas>(font, 0);
    ASSERT_TRUE(atlas);
    const unsigned bar = glyphFor(*font, "I");
    const AtlasGlyph first = atlas->glyph(bar);
    ASSERT_GT(first.width, 0);
    EXPECT_EQ(first.top, first.height);  // "I" stands on the baseline
    const AtlasGlyph again = atlas->glyph(bar);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);

    const int midX = first.x + first.width / 2;
    const int midY = first.y + first.height / 2;
    EXPECT_EQ(alphaAt(*atlas, midX, midY), 255);
    const auto* pixel = static_cast<const std::uint8_t*>(atlas->surface()->pixels) +
                        midY * atlas->surface()->pitch + midX * 4;
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 255);
    // A space has no ink and takes no room.
    EXPECT_EQ(atlas->glyph(glyphFor(*font, " ")).width, 0);
}

TEST_F(GlyphAtlasTest, BlurSpreadsTheCoverage) {
    auto font = create<Font>(dejaVuSans(), 48.0f);
    auto sharp = create<GlyphAtlas>(font, 0);
    auto soft = create<GlyphAtlas>(font, 6);
    const unsigned bar = glyphFor(*font, "I");
    const AtlasGlyph s = sharp->glyph(bar);
    const AtlasGlyph b = soft->glyph(bar);
    // A radius of 6 pads each side by 6 pixels: width and height gain 2 * 6 = 12, the left edge
    // moves 6 further left and the top 6 higher.
    EXPECT_EQ(b.width, s.width + 12);
    EXPECT_EQ(b.height, s.height + 12);
    EXPECT_EQ(b.left, s.left - 6);
    EXPECT_EQ(b.top, s.top + 6);
    // Ink reaches the padding, and the narrow bar no longer reaches full alpha.
    EXPECT_GT(alphaAt(*soft, b.x + 3, b.y + b.height / 2), 0);
    EXPECT_LT(maxAlpha(*soft, b), 255);
    // The lower bound rejects a blur that fades the bar almost to nothing, which the check above
    // would accept.
    EXPECT_GT(maxAlpha(*soft, b), 100);
}

TEST_F(GlyphAtlasTest, GrowingKeepsEarlierGlyphs) {
    auto font = create<Font>(dejaVuSans(), 200.0f);
    auto atlas = create<GlyphAtlas>(font, 0);
    const AtlasGlyph first = atlas->glyph(glyphFor(*font, "W"));
    const std::vector<std::uint8_t> before = pixelsOf(*atlas, first);
    std::vector<ShapedGlyph> shaped;
    font->shape("ABCDEFGHIJKLMNOPQRSTUVXYZ", shaped);
    for (const ShapedGlyph& g : shaped) atlas->glyph(g.glyph);
    // Without real growth the comparison below would prove nothing.
    EXPECT_GT(atlas->height(), GlyphAtlas::kInitialSize);
    // Reuses the box from before the growth without asking the atlas again, so both the pixels and
    // their position must be unchanged.
    EXPECT_EQ(pixelsOf(*atlas, first), before);
}

TEST_F(GlyphAtlasTest, GlyphTooBigForTheAtlasIsSkippedWithOneLogLine) {
    LogSink::clear();
    auto font = create<Font>(dejaVuSans(), 7000.0f);
    auto atlas = create<GlyphAtlas>(font, 0);
    EXPECT_EQ(atlas->glyph(glyphFor(*font, "W")).width, 0);
    // A different glyph from the first, so the single log line counted below must cover the whole
    // atlas and not one glyph.
    EXPECT_EQ(atlas->glyph(glyphFor(*font, "M")).width, 0);
    int full = 0;
    for (const std::string& line : LogSink::lines()) full += line.find("atlas full") != std::string::npos;
    EXPECT_EQ(full, 1);
}

} // namespace
