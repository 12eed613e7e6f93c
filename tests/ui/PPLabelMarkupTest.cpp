/*
 * Checks PPLabel's colour markup, where <:r>, <:y> and <:g> open a coloured span and a matching
 * tag closes it. The label strips the tags from its text and keeps one colour code per letter,
 * which the engine's letters are then painted by. Text and codes are checked with or without a
 * font, and the painted colours only where one is found. Two static string helpers, replaceAll and
 * findAll, are tested at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PPLabel.h"

namespace {

constexpr eng::Color4B kWhite(255, 255, 255, 255);
constexpr eng::Color4B kYellow(255, 255, 75, 255);
constexpr eng::Color4B kRed(255, 75, 75, 255);
constexpr eng::Color4B kGreen(75, 255, 75, 255);
// Indexed by a letter's code: 0 is white for untagged text, 1 yellow, 2 red and 3 green. The
// expected letters below use these numbers, so the order matters.
const eng::Color4B kPalette[] = {kWhite, kYellow, kRed, kGreen};

struct MarkupCase {
    const char* name;
    std::string text;
    std::string shown;
    // One code per letter (spaces and line breaks not counted).
    std::vector<int> letters;
};

std::vector<int> repeated(int code, int count) { return std::vector<int>(static_cast<std::size_t>(count), code); }

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts leave out spaces and line breaks: "All data will be reset." has 19 letters and "Confirm?"
// 8. The two bytes of a UTF-8 letter take one code, and a span that is never closed colours the
// rest of the text.
std::vector<MarkupCase> markupCases() {
    return {
        {"reset confirmation", "<:r>All data will be reset.</r>\n\nConfirm?", "All data will be reset.\n\nConfirm?",
         joined(repeated(2, 19), repeated(0, 8))},
        {"no tags", "Clear 10 Stages to\nUnlock Nega World", "Clear 10 Stages to\nUnlock Nega World",
         repeated(0, 30)},
        {"span over a space", "a <:g>b c</g> d", "a b c d", {0, 3, 3, 0}},
        {"three colours", "<:y>ab</y> c <:r>d</r>\n<:g>ef</g>g", "ab c d\nefg", {1, 1, 0, 2, 3, 3, 0}},
        {"same colour twice", "<:r>a</r>b<:r>c</r>", "abc", {2, 0, 2}},
        {"unclosed runs to the end", "a<:y>b c", "ab c", {0, 1, 1}},
        {"multi-byte letters count once", "\xC3\xA9 <:r>\xC3\xBC</r>x", "\xC3\xA9 \xC3\xBCx", {0, 2, 0}},
        {"empty", "", "", {}},
    };
}

// The colour codes of the letters, as far as the expectation reaches.
std::vector<int> letterCodes(const PPLabel& label, std::size_t count) {
    std::vector<int> codes(label.letterColors.begin(),
                           label.letterColors.begin() +
                               static_cast<std::ptrdiff_t>(std::min(count, label.letterColors.size())));
    return codes;
}

// The echo switch is static and shared by the whole test program, so TearDown has to turn it back
// on for the tests that follow.
class PPLabelMarkupTest : public ::testing::Test {
protected:
    void SetUp() override { eng::LogSink::setEchoToStderr(false); }
    void TearDown() override { eng::LogSink::setEchoToStderr(true); }
};

TEST_F(PPLabelMarkupTest, MarkupIsRemovedAndColoursCountedByLetter) {
    const std::string font = uitest::uiFont();
    for (const MarkupCase& c : markupCases()) {
        SCOPED_TRACE(c.name);
        auto label = PPLabel::createWithTTF(c.text, font, 40.0f);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), c.shown);
        // Sized by bytes, not letters: the multi-byte case shows 6 bytes for 3 letters.
        EXPECT_EQ(label->letterColors.size(), c.shown.size());
        EXPECT_EQ(letterCodes(*label, c.letters.size()), c.letters);
        if (font.empty()) continue;
        // The engine's letters are the same letters, each painted in its code's colour.
        ASSERT_EQ(label->getLetterCount(), static_cast<int>(c.letters.size()));
        for (std::size_t i = 0; i < c.letters.size(); ++i) {
            EXPECT_EQ(label->getLetterCornerColors(static_cast<int>(i))[0],
                      kPalette[static_cast<std::size_t>(c.letters[i])])
                << "letter " << i;
        }
    }
}

// setString goes through the markup again, and codes from the earlier text must not linger: the
// red on the first two letters is gone after the first call.
TEST_F(PPLabelMarkupTest, NewTextThroughSetStringStartsFromScratch) {
    auto label = PPLabel::createWithTTF("<:r>ab</r>cd", uitest::uiFont(), 40.0f);
    ASSERT_TRUE(label);
    label->setString("x<:g>y</g>");
    EXPECT_EQ(label->getString(), "xy");
    EXPECT_EQ(letterCodes(*label, 2), (std::vector<int>{0, 3}));
    label->setString("plain");
    // With no spaces, bytes and letters match, so the whole vector can be compared.
    EXPECT_EQ(label->letterColors, repeated(0, 5));
}

// On a black label the letters drop their colours and stay white at the corners. The codes are
// kept, so turning the label white again brings back the red of letter 1.
TEST_F(PPLabelMarkupTest, BlackLabelShowsNoHighlights) {
    const std::string font = uitest::uiFont();
    if (font.empty()) GTEST_SKIP() << "no font to paint with";
    auto label = PPLabel::createWithTTF("<:y>a</y><:r>b</r><:g>c</g>d", font, 40.0f);
    ASSERT_TRUE(label);
    label->setColor(eng::Color3B::black());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(label->getLetterCornerColors(i)[0], kWhite) << "letter " << i;
    label->setColor(eng::Color3B::white());
    EXPECT_EQ(label->getLetterCornerColors(1)[0], kRed);
}

// The markup is handled apart from the font, so the text is right even though there are no letters
// to draw.
TEST_F(PPLabelMarkupTest, MissingFontGivesAnEmptyLabelNotAFailure) {
    auto label = PPLabel::createWithTTF("<:r>hi</r>", "no-such-font.ttf", 40.0f);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getString(), "hi");
    EXPECT_EQ(label->getLetterCount(), 0);
}

// The search goes on after the inserted text: "a" to "aa" turns "aaa" into six letters, where
// rescanning would never end. An empty search text changes nothing.
TEST(PPLabelText, ReplaceAll) {
    const struct {
        std::string text, from, to, expected;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"}, {"a b\nc ", " ", "", "ab\nc"},
        {"xyx", "x", "", "y"},        {"", "a", "b", ""},     {"<:r>a</r>", "<:r>", "", "a</r>"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        PPLabel::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << "'" << c.from << "' -> '" << c.to << "' in '" << c.text << "'";
    }
}

// Matches do not overlap. In "aaaa" the pair "aa" is found at 0 and 2, not at 1, and in "aaa" just
// at 0. An empty search text finds nothing.
TEST(PPLabelText, FindAll) {
    const struct {
        std::string text, sub;
        std::vector<int> expected;
    } cases[] = {
        {"aaaa", "aa", {0, 2}}, {"abc", "", {}}, {"abcabc", "bc", {1, 4}}, {"abc", "d", {}}, {"aaa", "aa", {0}},
    };
    for (const auto& c : cases) EXPECT_EQ(PPLabel::findAll(c.text, c.sub), c.expected) << c.sub << " in " << c.text;
}

} // namespace
