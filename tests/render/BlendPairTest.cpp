/*
 * Draws one quad with a chosen pair of blend factors into a cleared render target and compares the
 * pixels with values worked out by hand. Each table row runs as a test of its own: clear, draw
 * flat or textured, pop, read back. The tests after the table look at the target stack itself:
 * whole frames drawn between a push and its pop must land in that target, and a pop with no push
 * must leave the renderer able to draw the next frame.
 */
#include "RenderTestSupport.h"

#include <optional>

#include "engine/render/BlendFunc.h"
#include "engine/core/Log.h"

namespace {

using eng::BlendFactor;
using eng::BlendFunc;
using eng::Color4B;
using rendertest::near;

struct BlendCase {
    const char* name;
    BlendFunc pair;
    Color4B target;                 // what the target is cleared to
    Color4B vertex;                 // the quad's colour (straight alpha)
    // Empty means no texture is bound, so the vertex colour alone is the source; otherwise texel
    // and vertex colour are multiplied.
    std::optional<Color4B> texel;   // the texture's one colour, or flat colour
    Color4B expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlendCase; without it a failure would dump the struct's raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }


constexpr Color4B kOpaqueDst(100, 150, 200, 255);
constexpr Color4B kHalfRed(200, 100, 50, 128);
constexpr BlendFunc kAlpha{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
// Adds the source scaled by what is already there: for red, 100 * 100 / 255 + 100 gives 139.
constexpr BlendFunc kDstColorOne{BlendFactor::DstColor, BlendFactor::One};
constexpr BlendFunc kOneOne{BlendFactor::One, BlendFactor::One};
// Weighs the source by the target's alpha: at 128 red gains 100 * 128 / 255 = 50, while at 0 the
// colour stays put and only alpha rises.
constexpr BlendFunc kDstAlphaOne{BlendFactor::DstAlpha, BlendFactor::One};
constexpr BlendFunc kPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
// The source stays straight here: 200 * 128 / 255 + 100 gives 200, the same sum as one_one reaches
// with the premultiplied 100.
constexpr BlendFunc kSrcAlphaOne{BlendFactor::SrcAlpha, BlendFactor::One};
// Replaces the target outright, so its row expects the source's own alpha of 128, not the 255 that
// composing over an opaque target gives.
constexpr BlendFunc kCopy{BlendFactor::One, BlendFactor::Zero};

// Expected values by hand from the GL rule, with the source premultiplied
// ((200, 100, 50) at alpha 128 is (100, 50, 25)) for pairs whose source
// factor is not SRC_ALPHA. Alpha always composes "over".
const BlendCase kCases[] = {
    {"alpha_blend", kAlpha, kOpaqueDst, kHalfRed, {}, {150, 125, 125, 255}},
    {"dst_color_one", kDstColorOne, kOpaqueDst, kHalfRed, {}, {139, 179, 220, 255}},
    {"one_one", kOneOne, kOpaqueDst, kHalfRed, {}, {200, 200, 225, 255}},
    {"one_one_clamps", kOneOne, kOpaqueDst, {255, 255, 255, 255}, {}, {255, 255, 255, 255}},
    {"dst_alpha_one_half_alpha_target", kDstAlphaOne, {100, 150, 200, 128}, kHalfRed, {}, {150, 175, 213, 192}},
    {"dst_alpha_one_clear_target", kDstAlphaOne, {100, 150, 200, 0}, kHalfRed, {}, {100, 150, 200, 128}},
    {"premultiplied_over", kPremultiplied, kOpaqueDst, kHalfRed, {}, {150, 125, 125, 255}},
    {"src_alpha_one", kSrcAlphaOne, kOpaqueDst, kHalfRed, {}, {200, 200, 225, 255}},
    {"copy", kCopy, kOpaqueDst, kHalfRed, {}, {100, 50, 25, 128}},
    // Textured: the texel's alpha must weigh the source, or a glow image's
    // transparent white corners would light up a square.
    {"tex_alpha_blend", kAlpha, kOpaqueDst, {255, 255, 255, 255}, Color4B{200, 100, 50, 128}, {150, 125, 125, 255}},
    {"tex_dst_color_one_transparent_texel", kDstColorOne, kOpaqueDst, {255, 255, 255, 255},
     Color4B{255, 255, 255, 0}, {100, 150, 200, 255}},
    {"tex_one_one_transparent_texel", kOneOne, kOpaqueDst, {255, 255, 255, 255}, Color4B{255, 255, 255, 0},
     {100, 150, 200, 255}},
    {"tex_dst_color_one_half_texel", kDstColorOne, kOpaqueDst, {255, 255, 255, 255}, Color4B{200, 100, 50, 128},
     {139, 179, 220, 255}},
    // Opacity fades a (DST_COLOR, ONE) glow: 100/255 of white brightens by 39%.
    {"tex_dst_color_one_opacity", kDstColorOne, kOpaqueDst, {255, 255, 255, 100}, Color4B{255, 255, 255, 255},
     {139, 209, 255, 255}},
    {"tex_dst_alpha_one", kDstAlphaOne, {100, 150, 200, 128}, {255, 255, 255, 255}, Color4B{200, 100, 50, 128},
     {150, 175, 213, 192}},
};

// HeadlessVideo already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BlendPairs : public rendertest::HeadlessVideo, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendPairs, GiveTheGlResultOnARenderTarget) {
    const BlendCase& c = GetParam();
    openVideo({32, 32});
    eng::RefPtr<eng::Texture> texture;
    if (c.texel) {
        SDL_Surface* image = rendertest::makeImage(4, 4, [&](int, int) { return *c.texel; });
        texture = eng::Texture::createFromSurface(image, "uniform");
        // Freed ahead of the assertion, because a failing ASSERT_TRUE returns from the test at
        // once and would leak the surface.
        SDL_FreeSurface(image);
        ASSERT_TRUE(texture);
    }
    eng::RefPtr<eng::Texture> target = renderer().createRenderTarget();
    ASSERT_TRUE(target);

    renderer().pushTarget(target.get());
    renderer().clear(c.target);
    eng::Vertex quad[4];
    rendertest::makeQuad(quad, 0, 0, 32, 32, c.vertex);
    renderer().drawQuad(texture.get(), quad, c.pair);
    renderer().popTarget();

    const auto pixels = read(target.get());
    // The default tolerance of 2 absorbs rounding, as in the blue of
    // dst_alpha_one_half_alpha_target: 12.5 + 200 is listed as 213.
    EXPECT_TRUE(near(pixels.at(16, 16), c.expected));
    EXPECT_TRUE(near(pixels.at(0, 0), c.expected)) << "the quad covers the whole target";
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(GamePairs, BlendPairs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class RenderTargets : public rendertest::HeadlessVideo {};

// What a cross-fade does: two scenes drawn into targets between other
// drawing, then shown as the old one opaque and the new one over it.
TEST_F(RenderTargets, NestAndCompositeOverTheFrame) {
    openVideo({32, 32});
    auto outgoing = renderer().createRenderTarget();
    auto incoming = renderer().createRenderTarget();
    ASSERT_TRUE(outgoing && incoming);
    EXPECT_EQ(outgoing->pixelsWide(), 32);

    for (auto [target, colour] : {std::pair{outgoing.get(), Color4B(255, 0, 0, 255)},
                                  std::pair{incoming.get(), Color4B(0, 0, 255, 255)}}) {
        renderer().pushTarget(target);
        renderer().beginFrame(colour);
        renderer().endFrame();
        renderer().popTarget();
    }
    // A full beginFrame and endFrame inside each push must leave the stack balanced.
    EXPECT_EQ(renderer().targetDepth(), 0);
    // Green appears in neither scene, so a trace of it in the result means the outgoing one did
    // not cover the frame.
    renderer().beginFrame({0, 255, 0, 255});
    renderer().drawFullScreen(outgoing.get(), BlendFunc::disable(), 255);
    // At opacity 64 blue gets 255 * 64 / 255 = 64 and red keeps 255 - 64 = 191.
    renderer().drawFullScreen(incoming.get(), BlendFunc::alphaBlend(), 64);
    renderer().endFrame();
    EXPECT_TRUE(near(read(renderer().frameTarget()).at(5, 5), {191, 0, 64, 255}));
    EXPECT_TRUE(near(read(outgoing.get()).at(5, 5), {255, 0, 0, 255})) << "targets keep their own pixels";
}

TEST_F(RenderTargets, UnbalancedPopIsLoggedAndHarmless) {
    openVideo({32, 32});
    // The count below covers the whole log, so lines left by earlier tests have to go first.
    eng::LogSink::clear();
    renderer().popTarget();
    EXPECT_EQ(eng::LogSink::count("Renderer: popTarget without pushTarget"), 1);
    renderer().beginFrame({0, 255, 0, 255});
    renderer().endFrame();
    EXPECT_TRUE(near(read(renderer().frameTarget()).at(5, 5), {0, 255, 0, 255}));
}

} // namespace
