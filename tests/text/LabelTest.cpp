/*
 * Checks what a label reports without being drawn: its content size, letter count, letter
 * rectangles and colours, and when its colour hook runs. Most tests make a label from DejaVu Sans,
 * change it through its setters and ask again. The font cache and the log are shared by the whole
 * process, so the tests that depend on their state clear them first or use a font size of their
 * own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "engine/core/Log.h"
#include "tests/text/SystemFont.h"

using namespace eng;

namespace {

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kWhite(255, 255, 255, 255);

// Counts the colour-update hook, as a label that paints its own letters sees it.
class CountingLabel : public Label {
public:
    // Does not call the base version, so an update changes nothing here but the count.
    void updateColor() override { ++updates; }
    int updates = 0;
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_DEJAVU(); }
};

TEST_F(LabelTest, ContentSizeIsTheTextBoxOrTheDimensions) {
    auto label = Label::createWithTTF("Hello\nworld", dejaVuSans(), 64.0f);
    ASSERT_TRUE(label && label->hasFont());
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), label->getLayout().textSize());
    EXPECT_GT(label->getContentSize().width, 100.0f);

    label->setDimensions(Size(900, 400));
    EXPECT_EQ(label->getContentSize(), Size(900, 400));
    // A zero dimension leaves that side open, so the height falls back to that of the laid-out
    // text.
    label->setDimensions(Size(900, 0));
    EXPECT_EQ(label->getContentSize().height, label->getLayout().textSize().height);
}

TEST_F(LabelTest, LetterColoursFollowLetterIndices) {
    auto label = Label::createWithTTF("All data will be reset.\n\nConfirm?", dejaVuSans(), 72.0f);
    // Spaces and line breaks are not letters: the first line gives 19 and "Confirm?" gives 8,
    // which makes 27 with indices 0 to 26.
    ASSERT_EQ(label->getLetterCount(), 27);
    label->setLetterColor(18, kRed);
    label->setLetterCornerColors(19, kRed, kWhite, kWhite, kRed);
    // One index before the first letter and one past the last: both calls must be ignored rather
    // than write outside the colours.
    label->setLetterColor(-1, kRed);
    label->setLetterColor(27, kRed);
    EXPECT_EQ(label->getLetterCornerColors(18)[3], kRed);
    EXPECT_EQ(label->getLetterCornerColors(19)[0], kRed);
    EXPECT_EQ(label->getLetterCornerColors(19)[1], kWhite);
    EXPECT_EQ(label->getLetterCornerColors(17)[0], kWhite);
    // Letter 18 is the full stop, letter 19 the "C" on the third line.
    EXPECT_GT(label->getLetterRect(18).getMinY(), label->getLetterRect(19).getMaxY());
    // The "C" opens its line while the full stop ends a longer one, so the "C" lies further left.
    EXPECT_LT(label->getLetterRect(19).getMinX(), label->getLetterRect(18).getMinX());

    // Spacing keeps the letters and their colours; new text starts white.
    label->setAdditionalKerning(10.0f);
    EXPECT_EQ(label->getLetterCornerColors(18)[0], kRed);
    // Setting the very same text still counts as new text and drops the letter colours.
    label->setString("All data will be reset.\n\nConfirm?");
    EXPECT_EQ(label->getLetterCornerColors(18)[0], kWhite);
}

TEST_F(LabelTest, LetterRectsSitInTheContentBox) {
    auto label = Label::createWithTTF("a b", dejaVuSans(), 64.0f);
    ASSERT_EQ(label->getLetterCount(), 2);
    const Rect a = label->getLetterRect(0);
    const Rect b = label->getLetterRect(1);
    EXPECT_GT(a.size.width, 0.0f);
    EXPECT_LT(a.getMaxX(), b.getMinX());
    EXPECT_GE(a.getMinX(), 0.0f);
    // The extra unit allows for ink that reaches slightly past the measured width of the text.
    EXPECT_LE(b.getMaxX(), label->getContentSize().width + 1.0f);
    // The space has no index, so 2 is already past the end and gives an empty rectangle.
    EXPECT_EQ(label->getLetterRect(2), Rect());
}

TEST_F(LabelTest, ColourUpdateRunsOnColourOpacityAndText) {
    auto label = create<CountingLabel>("abc", dejaVuSans(), 64.0f);
    ASSERT_TRUE(label);
    const struct {
        const char* change;
        std::function<void(Label&)> apply;
    } changes[] = {
        {"colour", [](Label& l) { l.setColor(Color3B(10, 20, 30)); }},
        {"opacity", [](Label& l) { l.setOpacity(100); }},
        {"text", [](Label& l) { l.setString("xyz"); }},
        {"text colour", [](Label& l) { l.setTextColor(kRed); }},
    };
    for (const auto& c : changes) {
        // Taking the count before each change leaves out updates from construction and from
        // earlier changes. The check asks for at least one more, not exactly one.
        const int before = label->updates;
        c.apply(*label);
        EXPECT_GT(label->updates, before) << c.change;
    }
}

TEST_F(LabelTest, ParentOpacityReachesTheLabel) {
    auto parent = Node::create();
    auto label = create<CountingLabel>("abc", dejaVuSans(), 64.0f);
    parent->addChild(label);
    const int before = label->updates;
    parent->setOpacity(128);
    // The displayed opacity includes the parent's: the label's own setting is untouched, yet it
    // shows 128.
    EXPECT_EQ(label->getDisplayedOpacity(), 128);
    EXPECT_GT(label->updates, before);
}

TEST(LabelMissingFont, ShowsNothingAndLogsOnce) {
    // Starts from an empty cache and log, so that the single line counted at the end belongs to
    // these two labels.
    FontCache::getInstance().clear();
    LogSink::clear();
    auto first = Label::createWithTTF("Hello", "Missing.ttf", 64.0f, Size(300, 100));
    auto second = Label::createWithTTF("Hello", "Missing.ttf", 64.0f);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->hasFont());
    EXPECT_EQ(first->getLetterCount(), 0);
    EXPECT_EQ(first->getString(), "Hello");
    EXPECT_EQ(first->getContentSize(), Size(300, 100));
    // Without a font these calls must still be harmless, and none of them may log the missing file
    // a second time.
    first->setString("Other");
    first->setLetterColor(0, kRed);
    first->enableShadow(Color4B(0, 0, 0, 255), Vec2(10, -10), 4);
    EXPECT_EQ(LogSink::count("assets: missing Missing.ttf"), 1);
}

} // namespace

// Headless runs make labels they never draw: those shape and measure their
// text, and rasterise no glyph until drawn or asked for a letter's ink box.
TEST_F(LabelTest, GlyphsAreRasterisedOnlyWhenFirstNeeded) {
    constexpr float kUnusedSize = 37.25f; // no other test draws at it
    auto label = Label::createWithTTF("Seen later", dejaVuSans(), kUnusedSize);
    ASSERT_TRUE(label && label->hasFont());
    // Asks the shared cache for the same path and size as the label, which leads to the atlas that
    // the label itself fills.
    auto atlas = FontCache::getInstance().atlas(FontCache::getInstance().font(dejaVuSans(), kUnusedSize), 0);
    ASSERT_TRUE(atlas);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_EQ(atlas->surface(), nullptr) << "a label that is only made rasterises nothing";
    // Asking for the ink box is what fills the atlas, so the check for a null surface has to come
    // before this line.
    EXPECT_GT(label->getLetterRect(0).size.width, 0.0f);
    EXPECT_NE(atlas->surface(), nullptr);
}
