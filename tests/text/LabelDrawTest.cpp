/*
 * Draws labels into an off-screen canvas and counts the pixels of a given colour inside chosen
 * boxes. A test builds a label, changes its colours, opacity or shadow, and calls shoot; the
 * counts that follow read the latest picture, so any further change needs another shoot. Boxes
 * come from the label's own letter rectangles, so the tests hold no fixed glyph positions. Without
 * DejaVu Sans the fixture skips before it opens the canvas.
 */
#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "support/PixelCanvas.h"
#include "tests/text/SystemFont.h"

using namespace eng;

namespace {

constexpr Size kDesign(640, 320);

// The wide gaps between thresholds keep blended edge pixels out of these counts: a half-covered
// red edge on black, about (128, 0, 0), matches none of them.
bool isRed(const Color4B& c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool isWhite(const Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool isBlue(const Color4B& c) { return c.b > 200 && c.r < 60 && c.g < 60; }
bool isFaintBlue(const Color4B& c) { return c.b > 10 && c.b < 150 && c.r < 10 && c.g < 10; }

// Draws labels into a design-size render target on the headless video stack
// and reads the pixels back.
class LabelDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_DEJAVU();
        ASSERT_NO_FATAL_FAILURE(canvas.open("text test", kDesign));
    }

    void shoot(Node& node) { canvas.shoot(node); }
    // Pixels that match in a rectangle given in design units (y up).
    template <typename Pred>
    int countIn(const Rect& box, Pred pred) const {
        return canvas.countIn(box, pred);
    }
    Rect everywhere() const { return Rect(0, 0, kDesign.width, kDesign.height); }
    // A letter's ink box in design units.
    Rect letterBox(const Label& label, int index) const {
        return label.getNodeToWorldTransform().applyToRect(label.getLetterRect(index));
    }

    RefPtr<Label> centredLabel(const std::string& text) {
        auto label = Label::createWithTTF(text, dejaVuSans(), 96.0f);
        label->setPosition(kDesign.width / 2, kDesign.height / 2);
        return label;
    }

    testsupport::PixelCanvas canvas;
};

TEST_F(LabelDrawTest, RedAndWhiteLettersShowTheirColours) {
    auto label = centredLabel("HH HH");
    label->setLetterColor(0, Color4B(255, 0, 0, 255));
    label->setLetterColor(1, Color4B(255, 0, 0, 255));
    shoot(*label);
    // Letter indices pass over the space, so "HH HH" has letters 0 to 3: the first word is red,
    // the second keeps its white.
    for (int i = 0; i < 4; ++i) {
        const Rect box = letterBox(*label, i);
        const bool red = i < 2;
        EXPECT_GT(countIn(box, red ? isRed : isWhite), 100) << "letter " << i;
        EXPECT_EQ(countIn(box, red ? isWhite : isRed), 0) << "letter " << i;
    }
}

TEST_F(LabelDrawTest, NodeColourAndOpacityMultiplyLetterColours) {
    auto label = centredLabel("HH");
    label->setLetterColor(0, Color4B(255, 0, 0, 255));
    label->setColor(Color3B(255, 0, 255));
    shoot(*label);
    // Red times magenta stays red; white turns magenta.
    EXPECT_GT(countIn(letterBox(*label, 0), isRed), 100);
    const auto magenta = [](const Color4B& c) { return c.r > 200 && c.g < 60 && c.b > 200; };
    EXPECT_GT(countIn(letterBox(*label, 1), magenta), 100);

    label->setOpacity(0);
    shoot(*label);
    const auto lit = [](const Color4B& c) { return c.r + c.g + c.b > 0; };
    EXPECT_EQ(countIn(everywhere(), lit), 0);
}

TEST_F(LabelDrawTest, ShadowDrawsTheGlyphsOffsetInItsColour) {
    auto label = centredLabel("I");
    label->enableShadow(Color4B(0, 0, 255, 255), Vec2(30, -30));
    shoot(*label);
    const Rect ink = letterBox(*label, 0);
    // With y up, an offset of (30, -30) puts the shadow to the right of the letter and below it.
    const Rect shadow(ink.origin + Vec2(30, -30), ink.size);
    EXPECT_GT(countIn(ink, isWhite), 100);
    // The part of the shadow the letter does not cover.
    EXPECT_GT(countIn(Rect(ink.getMaxX(), shadow.getMinY(), 30, shadow.size.height), isBlue), 100);

    label->enableShadow(Color4B(0, 0, 255, 255), Vec2(30, -30), 8);
    shoot(*label);
    // Blurred: soft blue spills past the sharp shadow's edge.
    EXPECT_GT(countIn(Rect(shadow.getMaxX(), shadow.getMinY(), 6, shadow.size.height), isFaintBlue), 20);
    // Full blue needs more than 200 and faint blue less than 150, so no pixel passes both tests.
    // This strip lies outside the sharp edge, where a blur may only be fading.
    EXPECT_EQ(countIn(Rect(shadow.getMaxX(), shadow.getMinY(), 6, shadow.size.height), isBlue), 0);

    label->disableShadow();
    shoot(*label);
    // The limit on red leaves out the white letter, whose pixels hold as much red as blue.
    const auto blue = [](const Color4B& c) { return c.b > 10 && c.r < 10; };
    EXPECT_EQ(countIn(everywhere(), blue), 0);
}

} // namespace
