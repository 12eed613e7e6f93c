#include <gtest/gtest.h>

#include <string>

#include "support/PixelCanvas.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/PPLabel.h"

namespace {

constexpr eng::Size kDesign(1400, 480);

bool isRed(const eng::Color4B& c) { return c.r > 200 && c.g > 40 && c.g < 110 && c.b > 40 && c.b < 110; }
bool isWhite(const eng::Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Draws a label into a design-size render target on the headless GL stack
// and reads the pixels back.
class PPLabelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = uitest::uiFont();
        if (font.empty()) GTEST_SKIP() << "no font";
        ASSERT_NO_FATAL_FAILURE(canvas.open("ui test", kDesign));
    }

    void shoot(eng::Node& node) { canvas.shoot(node); }

    // Pixels matching `pred` inside a letter's ink box (design units, y up).
    template <typename Pred>
    int countInLetter(const PPLabel& label, int letter, Pred pred) const {
        return canvas.countIn(label.getNodeToWorldTransform().applyToRect(label.getLetterRect(letter)), pred);
    }

    std::string font;
    testsupport::PixelCanvas canvas;
};

// The reset confirmation: the 19 letters of the first sentence red, the 8 of
// "Confirm?" in the label's own white. Letters without ink ('.') are skipped.
TEST_F(PPLabelScreenshotTest, ResetConfirmationShowsRedAndPlainLetters) {
    auto label = PPLabel::createWithTTF("<:r>All data will be reset.</r>\n\nConfirm?", font, 64.0f);
    ASSERT_TRUE(label);
    label->setPosition(kDesign.width / 2, kDesign.height / 2);
    shoot(*label);
    ASSERT_EQ(label->getLetterCount(), 27);

    for (int letter = 0; letter < 27; ++letter) {
        SCOPED_TRACE(testing::Message() << "letter " << letter);
        if (label->getLetterRect(letter).size.width < 8) continue; // too thin to judge
        const bool red = letter < 19;
        const int redPixels = countInLetter(*label, letter, isRed);
        const int whitePixels = countInLetter(*label, letter, isWhite);
        EXPECT_GT(red ? redPixels : whitePixels, 0);
        EXPECT_EQ(red ? whitePixels : redPixels, 0);
    }
}

} // namespace
