/*
 * Checks how a fixed 2272x1280 design area is fitted into outputs of other shapes. Parameterised
 * cases compare scale and band offsets with hand-worked numbers, then map the design's corners to
 * the output. The plain tests go back from output pixels to design units, including points in the
 * bands and an output of zero size.
 */
#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

namespace {

const eng::Size kDesign(2272, 1280);

struct FitCase {
    const char* name;
    int outW, outH;
    float scale, left, top;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }


class ShowAllFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ShowAllFit, ScalesUniformlyAndCentresWithBands) {
    const FitCase& c = GetParam();
    const eng::Viewport view(kDesign, c.outW, c.outH);
    EXPECT_NEAR(view.scale(), c.scale, 1e-4f);
    EXPECT_FLOAT_EQ(view.left(), c.left);
    EXPECT_FLOAT_EQ(view.top(), c.top);
    // The design's corners land on the drawn area's corners (y flips).
    const eng::Vec2 bottomLeft = view.designToOutput({0, 0});
    const eng::Vec2 topRight = view.designToOutput({kDesign.width, kDesign.height});
    EXPECT_FLOAT_EQ(bottomLeft.x, c.left);
    EXPECT_NEAR(bottomLeft.y, c.top + kDesign.height * c.scale, 1e-3f);
    EXPECT_NEAR(topRight.x, c.left + kDesign.width * c.scale, 1e-3f);
    EXPECT_FLOAT_EQ(topRight.y, c.top);
}

// The smaller axis ratio wins. For 1000x400 that is min(0.440, 0.3125), so the design is 710 wide
// and each side band is (1000 - 710) / 2 = 145. In the square case the band works out at 87.3, and
// the expected 87 pins the offset to a whole pixel.
INSTANTIATE_TEST_SUITE_P(Windows, ShowAllFit,
                         ::testing::Values(FitCase{"exact", 2272, 1280, 1.0f, 0, 0},
                                           FitCase{"half", 1136, 640, 0.5f, 0, 0},
                                           FitCase{"wider_bands_at_sides", 3000, 1280, 1.0f, 364, 0},
                                           FitCase{"much_wider", 1000, 400, 0.3125f, 145, 0},
                                           FitCase{"narrower_bands_top_bottom", 2272, 1600, 1.0f, 0, 160},
                                           FitCase{"square", 400, 400, 400.0f / 2272.0f, 0, 87}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowAllMapping, WindowPixelsRoundTripThroughDesignUnits) {
    for (auto [w, h] : {std::pair{1000, 400}, std::pair{400, 400}, std::pair{2400, 1080}}) {
        const eng::Viewport view(kDesign, w, h);
        for (eng::Vec2 p : {eng::Vec2(0, 0), eng::Vec2(1136, 640), eng::Vec2(2272, 1280), eng::Vec2(17.5f, 1203)}) {
            const eng::Vec2 back = view.outputToDesign(view.designToOutput(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f) << w << "x" << h;
            EXPECT_NEAR(back.y, p.y, 1e-2f) << w << "x" << h;
        }
    }
}

// At 1000x400 the drawn area spans x 145 to 855, so x = 10 maps to (10 - 145) / 0.3125 = -432.
TEST(ShowAllMapping, BandPixelsMapOutsideTheDesignArea) {
    const eng::Viewport sides(kDesign, 1000, 400);
    EXPECT_LT(sides.outputToDesign({10, 200}).x, 0.0f);
    EXPECT_GT(sides.outputToDesign({990, 200}).x, kDesign.width);
    const eng::Viewport topBottom(kDesign, 400, 400);
    EXPECT_GT(topBottom.outputToDesign({200, 10}).y, kDesign.height);
    EXPECT_LT(topBottom.outputToDesign({200, 390}).y, 0.0f);
}

TEST(ShowAllMapping, EmptyOutputDoesNotDivideByZero) {
    const eng::Viewport view(kDesign, 0, 0);
    const eng::Vec2 p = view.outputToDesign({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
