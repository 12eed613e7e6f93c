#include "RenderTestSupport.h"

namespace {

using eng::Color4B;
using rendertest::near;

const eng::Size kDesign(2272, 1280);
constexpr Color4B kBlack(0, 0, 0, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kRed(255, 0, 0, 255);

struct WindowCase {
    const char* name;
    int width, height;
    bool bandsAtSides, bandsTopBottom;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }


class ShowAllWindow : public rendertest::HeadlessVideo, public ::testing::WithParamInterface<WindowCase> {};

// Drawn straight to the window: the design area is white with a red square
// at design (100..300, 100..300); anything outside it must stay black.
TEST_P(ShowAllWindow, LetterboxesTheDesignArea) {
    const WindowCase& c = GetParam();
    openVideo(kDesign, c.width, c.height);
    renderer().setFrameTarget(nullptr);
    renderer().beginFrame(kWhite);
    eng::Vertex quad[4];
    rendertest::makeQuad(quad, 100, 100, 200, 200, kRed);
    renderer().drawQuad(nullptr, quad, eng::BlendFunc::alphaBlend());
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

INSTANTIATE_TEST_SUITE_P(Shapes, ShowAllWindow,
                         ::testing::Values(WindowCase{"wider", 1000, 400, true, false},
                                           WindowCase{"narrower", 400, 400, false, true},
                                           WindowCase{"same_shape", 568, 320, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
