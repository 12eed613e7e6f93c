#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Screenshot.h"
#include "engine/Texture.h"
#include "engine/VideoDevice.h"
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
        eng::VideoDevice::Options options;
        options.title = "ui test";
        options.designSize = kDesign;
        options.headless = true;
        ASSERT_TRUE(video.open(options)) << "no headless video";
        target = video.renderer()->createRenderTarget();
        ASSERT_TRUE(target);
    }
    void TearDown() override {
        target.reset();
        video.close();
    }

    void shoot(eng::Node& node) {
        eng::Renderer& renderer = *video.renderer();
        renderer.pushTarget(target.get());
        renderer.beginFrame(eng::Color4B(0, 0, 0, 255));
        node.visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
        renderer.popTarget();
        ASSERT_TRUE(eng::Screenshot::readPixels(renderer, target.get(), pixels, width, height));
    }

    // Pixels matching `pred` inside a letter's ink box (design units, y up).
    template <typename Pred>
    int countInLetter(const PPLabel& label, int letter, Pred pred) const {
        const eng::Rect box = label.getNodeToWorldTransform().applyToRect(label.getLetterRect(letter));
        const int x0 = std::max(0, static_cast<int>(box.getMinX()));
        const int x1 = std::min(width, static_cast<int>(box.getMaxX()));
        const int y0 = std::max(0, static_cast<int>(box.getMinY()));
        const int y1 = std::min(height, static_cast<int>(box.getMaxY()));
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += pred(pixels[static_cast<std::size_t>((height - 1 - y) * width + x)]) ? 1 : 0;
        return count;
    }

    std::string font;
    eng::VideoDevice video;
    eng::RefPtr<eng::Texture> target;
    std::vector<eng::Color4B> pixels;
    int width = 0;
    int height = 0;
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
