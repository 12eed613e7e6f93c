/*
 * Draws single nodes into a small frame over black and probes a few pixels for the expected
 * colours. The fixture's helper runs one whole frame for each call, so a test can change a node
 * and draw it again without traces of the earlier picture. Probe coordinates count up from the
 * bottom row, while image rows and texture rectangles count down from the top, which matters when
 * choosing expected colours for sprites.
 */
#include "RenderTestSupport.h"

#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Color4B;
using rendertest::near;

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kBlack(0, 0, 0, 255);

class NodeDrawing : public rendertest::HeadlessVideo {
protected:
    // Draws `node` alone into the 64 x 64 frame over black.
    Pixels drawAlone(eng::Node& node) {
        renderer().beginFrame(kBlack);
        // The identity parent transform makes the node's own position read directly as frame
        // coordinates.
        node.visit(renderer(), eng::AffineTransform::identity());
        renderer().endFrame();
        return read(renderer().frameTarget());
    }
};

// A 2 x 2 image: red top-left, green top-right, blue bottom-left, white bottom-right.
eng::RefPtr<eng::Texture> quadrantTexture() {
    SDL_Surface* image = rendertest::makeImage(2, 2, [](int x, int y) {
        return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite);
    });
    auto texture = eng::Texture::createFromSurface(image, "quadrants");
    SDL_FreeSurface(image);
    // Unsmoothed, each texel stays a flat block when scaled up; blending between neighbours would
    // push the probes beyond the tolerance of 2.
    texture->setAntiAliased(false);
    return texture;
}

struct SpriteCase {
    const char* name;
    bool flipX, flipY;
    bool oneTexel; // show only the image's top-right pixel
    // Three corners are enough: no flip, either flip or both would each give a different trio of
    // colours.
    Color4B upperLeft, upperRight, lowerLeft;
};

void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }


class SpriteLook : public NodeDrawing, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteLook, ShowsItsTextureRectFlippedAsAsked) {
    const SpriteCase& c = GetParam();
    openVideo({64, 64});
    // The rectangle is in texels from the image's top left, so (1, 0) picks the green one.
    auto sprite = c.oneTexel ? eng::Sprite::createWithTexture(quadrantTexture(), eng::Rect(1, 0, 1, 1))
                             : eng::Sprite::createWithTexture(quadrantTexture());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), c.oneTexel ? eng::Size(1, 1) : eng::Size(2, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    sprite->setPosition(32, 32);
    // Centred on 32, the sprite spans 16 to 48 in both variants, so the same probes serve: 24 and
    // 40 are the middles of its halves and 8 lies outside.
    sprite->setScale(c.oneTexel ? 32.0f : 16.0f); // 32 x 32 pixels either way

    const auto px = drawAlone(*sprite);
    EXPECT_TRUE(near(px.at(24, 40), c.upperLeft));
    EXPECT_TRUE(near(px.at(40, 40), c.upperRight));
    EXPECT_TRUE(near(px.at(24, 24), c.lowerLeft));
    EXPECT_TRUE(near(px.at(8, 8), kBlack)) << "nothing outside the sprite";
}

INSTANTIATE_TEST_SUITE_P(Variants, SpriteLook,
                         ::testing::Values(SpriteCase{"whole", false, false, false, kRed, kGreen, kBlue},
                                           SpriteCase{"flipped_x", true, false, false, kGreen, kRed, kWhite},
                                           SpriteCase{"flipped_y", false, true, false, kBlue, kWhite, kRed},
                                           SpriteCase{"sub_rect", false, false, true, kGreen, kGreen, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeDrawing, SpriteTintAndOpacityModulateTheTexture) {
    openVideo({64, 64});
    auto sprite = eng::Sprite::createWithTexture(quadrantTexture(), eng::Rect(1, 1, 1, 1)); // white texel
    sprite->setPosition(32, 32);
    sprite->setScale(64);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    // White times the tint is (255, 128, 0); at opacity 128 over black that halves to (128, 64,
    // 0), and the frame stays opaque.
    EXPECT_TRUE(near(drawAlone(*sprite).at(32, 32), {128, 64, 0, 255}));
}

TEST_F(NodeDrawing, LayerColorFillsItsRectangleWithItsOpacity) {
    openVideo({64, 64});
    auto layer = eng::LayerColor::create({255, 0, 0, 128}, 32, 64);
    ASSERT_TRUE(layer);
    const auto px = drawAlone(*layer);
    // The layer covers x from 0 to 32, growing from its lower-left corner rather than centred like
    // a sprite.
    EXPECT_TRUE(near(px.at(16, 32), {128, 0, 0, 255}));
    EXPECT_TRUE(near(px.at(48, 32), kBlack));
}

TEST_F(NodeDrawing, LayerGradientRunsFromStartAtTopToEndAtBottom) {
    openVideo({64, 64});
    auto gradient = eng::LayerGradient::create(kRed, kBlue, 64, 64);
    ASSERT_TRUE(gradient);
    auto px = drawAlone(*gradient);
    EXPECT_TRUE(near(px.at(32, 63), kRed, 8));
    EXPECT_TRUE(near(px.at(32, 0), kBlue, 8));
    // The centre of row 32 is 32.5 / 64 of the way up, which gives about (129, 0, 126); the
    // default tolerance would be too tight for that.
    EXPECT_TRUE(near(px.at(32, 32), {127, 0, 127, 255}, 8));

    // The colours alternate left and right, so the blend now runs across instead of down.
    gradient->setCornerColors(kBlack, kWhite, kBlack, kWhite);
    px = drawAlone(*gradient);
    EXPECT_TRUE(near(px.at(0, 32), kBlack, 8));
    EXPECT_TRUE(near(px.at(63, 32), kWhite, 8));
}

TEST_F(NodeDrawing, DrawNodeFillsShapesInNodeSpace) {
    openVideo({64, 64});
    auto shapes = eng::DrawNode::create();
    shapes->drawSolidRect({0, 0}, {10, 10}, kGreen);
    shapes->drawSolidCircle({30, 30}, 6, 24, kRed);
    shapes->drawSegment({0, 50}, {60, 50}, 4, kWhite);
    shapes->drawSolidPolygon({{0, 0}, {1, 1}}, kBlue); // too few points: nothing
    // Set after the shapes were added, yet it moves them all: the rectangle now covers 2 to 12 and
    // the circle is centred on (32, 32).
    shapes->setPosition(2, 2);
    const auto px = drawAlone(*shapes);
    EXPECT_TRUE(near(px.at(7, 7), kGreen));
    EXPECT_TRUE(near(px.at(32, 32), kRed));
    EXPECT_TRUE(near(px.at(32, 52), kWhite));
    // Between the circle, whose top is at 38, and the segment around y = 52.
    EXPECT_TRUE(near(px.at(32, 45), kBlack));

    shapes->clear();
    EXPECT_TRUE(near(drawAlone(*shapes).at(7, 7), kBlack));
}

} // namespace
