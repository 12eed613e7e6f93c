#include "RenderTestSupport.h"

#include <cmath>
#include <utility>

#include "engine/render/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionCrossFade.h"

namespace {

using eng::Color4B;
using rendertest::near;

const eng::Size kDesign(2272, 1280);
constexpr Color4B kBlack(0, 0, 0, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);

struct WindowCase {
    const char* name;
    int width, height;
    bool bandsAtSides, bandsTopBottom;
    // Of a frame-sized target made while frames go to the window.
    int targetWidth;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }


class ShowAllWindow : public rendertest::HeadlessVideo, public ::testing::WithParamInterface<WindowCase> {};

// Blue quads just outside the design area on all four sides, as the
// off-screen parts of a stage are drawn.
void drawAroundTheDesignArea(eng::Renderer& renderer) {
    const float w = kDesign.width;
    const float h = kDesign.height;
    const float m = 600;
    const float around[4][4] = {{-m, -m, m, h + 2 * m}, {w, -m, m, h + 2 * m}, {0, -m, w, m}, {0, h, w, m}};
    for (const auto& r : around) {
        eng::Vertex quad[4];
        rendertest::makeQuad(quad, r[0], r[1], r[2], r[3], kBlue);
        renderer.drawQuad(nullptr, quad, eng::BlendFunc::alphaBlend());
    }
}

// Drawn straight to the window: the design area is white with a red square
// at design (100..300, 100..300); anything outside it must stay black,
// though drawing goes on beyond its edges.
TEST_P(ShowAllWindow, LetterboxesTheDesignArea) {
    const WindowCase& c = GetParam();
    openVideo(kDesign, c.width, c.height);
    renderer().setFrameTarget(nullptr);
    renderer().beginFrame(kWhite);
    eng::Vertex quad[4];
    rendertest::makeQuad(quad, 100, 100, 200, 200, kRed);
    renderer().drawQuad(nullptr, quad, eng::BlendFunc::alphaBlend());
    drawAroundTheDesignArea(renderer());
    renderer().flush();

    const auto pixels = read(nullptr);
    ASSERT_EQ(pixels.width, c.width);
    ASSERT_EQ(pixels.height, c.height);
    const eng::Viewport& view = renderer().windowViewport();
    const int left = static_cast<int>(view.left());
    const int top = static_cast<int>(view.top());
    const int midX = c.width / 2;
    const int midY = c.height / 2;
    EXPECT_TRUE(near(pixels.at(midX, midY), kWhite));
    EXPECT_TRUE(near(pixels.at(2, midY), c.bandsAtSides ? kBlack : kWhite));
    EXPECT_TRUE(near(pixels.at(c.width - 3, midY), c.bandsAtSides ? kBlack : kWhite));
    EXPECT_TRUE(near(pixels.at(midX, 2), c.bandsTopBottom ? kBlack : kWhite));
    EXPECT_TRUE(near(pixels.at(midX, c.height - 3), c.bandsTopBottom ? kBlack : kWhite));
    EXPECT_EQ(left > 0, c.bandsAtSides);
    EXPECT_EQ(top > 0, c.bandsTopBottom);

    // The red square sits where the mapping says, and a touch there maps back.
    const eng::Vec2 centre = view.designToOutput({200, 200});
    EXPECT_TRUE(near(pixels.at(static_cast<int>(centre.x), c.height - 1 - static_cast<int>(centre.y)), kRed));
    const eng::Vec2 touched = renderer().windowToDesign(centre.x, centre.y);
    EXPECT_NEAR(touched.x, 200, 0.5f);
    EXPECT_NEAR(touched.y, 200, 0.5f);
    renderer().endFrame();
}

// Frame-sized targets have the design's exact shape, cover what the output
// shows of it, and are never larger than the design.
TEST_P(ShowAllWindow, SizesFrameTargetsToTheOutput) {
    const WindowCase& c = GetParam();
    openVideo(kDesign, c.width, c.height);
    const auto inFrameTarget = renderer().createFrameSizedTarget();
    ASSERT_TRUE(inFrameTarget);
    EXPECT_EQ(inFrameTarget->pixelsWide(), 2272);
    EXPECT_EQ(inFrameTarget->pixelsHigh(), 1280);

    renderer().setFrameTarget(nullptr);
    const auto inWindow = renderer().createFrameSizedTarget();
    ASSERT_TRUE(inWindow);
    EXPECT_EQ(inWindow->pixelsWide(), c.targetWidth);
    EXPECT_EQ(inWindow->pixelsWide() * 1280, inWindow->pixelsHigh() * 2272);
}

// A cross-fade a quarter through, from red to blue, shown in the window: the
// mix fills the design area to its edges and the bands stay black.
TEST_P(ShowAllWindow, CrossFadesInsideTheDesignArea) {
    const WindowCase& c = GetParam();
    openVideo(kDesign, c.width, c.height);
    renderer().setFrameTarget(nullptr);
    auto outgoing = eng::Scene::create();
    outgoing->addChild(eng::LayerColor::create(kRed, kDesign.width, kDesign.height));
    auto incoming = eng::Scene::create();
    incoming->addChild(eng::LayerColor::create(kBlue, kDesign.width, kDesign.height));
    auto fade = eng::TransitionCrossFade::create(outgoing, incoming, 1.0f);
    fade->start();
    fade->advance(0.25f);
    renderer().setPresentEnabled(false); // the back buffer is read below
    fade->draw(renderer());

    const auto pixels = read(nullptr);
    const eng::Viewport& view = renderer().windowViewport();
    // The outermost pixels whose centres the design area covers; rows count
    // up from the bottom, as Pixels::at does.
    auto lastCovered = [](float start, float length) { return static_cast<int>(std::ceil(start + length - 0.5f)) - 1; };
    const int left = static_cast<int>(view.left());
    const int right = lastCovered(view.left(), view.width());
    const int top = c.height - 1 - static_cast<int>(view.top());
    const int bottom = c.height - 1 - lastCovered(view.top(), view.height());
    const int midX = c.width / 2;
    const int midY = c.height / 2;
    const Color4B mix(191, 0, 64, 255);
    for (const auto& [x, y] : {std::pair{midX, midY}, std::pair{left, midY}, std::pair{right, midY},
                               std::pair{midX, bottom}, std::pair{midX, top}}) {
        EXPECT_TRUE(near(pixels.at(x, y), mix, 3)) << "at " << x << ", " << y;
    }
    if (c.bandsAtSides) {
        EXPECT_TRUE(near(pixels.at(left - 1, midY), kBlack));
        EXPECT_TRUE(near(pixels.at(right + 1, midY), kBlack));
    }
    if (c.bandsTopBottom) {
        EXPECT_TRUE(near(pixels.at(midX, top + 1), kBlack));
        EXPECT_TRUE(near(pixels.at(midX, bottom - 1), kBlack));
    }
    fade->abandon();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShowAllWindow,
                         ::testing::Values(WindowCase{"wider", 1000, 400, true, false, 710},
                                           WindowCase{"narrower", 400, 400, false, true, 426},
                                           WindowCase{"same_shape", 568, 320, false, false, 568},
                                           WindowCase{"larger", 3000, 1400, true, false, 2272}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
