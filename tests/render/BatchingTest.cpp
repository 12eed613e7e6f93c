/*
 * Checks how the renderer groups draws into draw calls, using its counters for the last frame.
 * Consecutive quads share one call as long as both the texture and the blend pair stay the same; a
 * change of either starts another. Each test opens a video, draws between beginFrame and endFrame,
 * and reads the counters after the frame has ended.
 */
#include "RenderTestSupport.h"

#include "engine/render/BlendFunc.h"
#include "engine/core/Log.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;

// One draw in a frame: which texture (0 none, 1 A, 2 B) and which pair.
struct Draw {
    // Index into the texture table the test builds, where 0 is a null pointer for flat colour.
    int texture;
    BlendFunc blend;
};

struct BatchCase {
    const char* name;
    std::vector<Draw> draws;
    int expectedCalls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BatchCase.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }


constexpr BlendFunc kAlpha = BlendFunc::alphaBlend();
constexpr BlendFunc kAdd{eng::BlendFactor::DstColor, eng::BlendFactor::One};
constexpr BlendFunc kPremul = BlendFunc::premultiplied();

// The plain TEST_F tests share this fixture but have no parameter, so they must not call GetParam.
class Batching : public rendertest::HeadlessVideo, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, MergesConsecutiveQuadsOfOneTextureAndPair) {
    openVideo({64, 64});
    auto makeTexture = [](Color4B c) {
        SDL_Surface* image = rendertest::makeImage(2, 2, [&](int, int) { return c; });
        auto texture = eng::Texture::createFromSurface(image, "batch");
        // The surface still belongs to this code after the texture is made, so it is freed here.
        SDL_FreeSurface(image);
        return texture;
    };
    const eng::RefPtr<eng::Texture> textures[3] = {nullptr, makeTexture({255, 0, 0, 255}),
                                                   makeTexture({0, 255, 0, 255})};

    renderer().beginFrame({0, 0, 0, 255});
    eng::Vertex quad[4];
    float x = 0;
    for (const Draw& d : GetParam().draws) {
        rendertest::makeQuad(quad, x, 0, 4, 4, {255, 255, 255, 255});
        renderer().drawQuad(textures[d.texture].get(), quad, d.blend);
        x += 4;
    }
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameDrawCalls(), GetParam().expectedCalls);
    // Merging lowers the number of calls, not of quads: twelve equal draws give 1 call and 12
    // quads.
    EXPECT_EQ(renderer().lastFrameQuads(), static_cast<int>(GetParam().draws.size()));
}

// Only neighbours merge. Textures 1, 1, 2, 2, 1 give 3 calls, because the last quad cannot rejoin
// the first run.
INSTANTIATE_TEST_SUITE_P(
    Runs, Batching,
    ::testing::Values(
        BatchCase{"one_texture_one_pair", std::vector<Draw>(12, Draw{1, kAlpha}), 1},
        BatchCase{"alternating_textures", {{1, kAlpha}, {2, kAlpha}, {1, kAlpha}, {2, kAlpha}}, 4},
        BatchCase{"runs_of_textures", {{1, kAlpha}, {1, kAlpha}, {2, kAlpha}, {2, kAlpha}, {1, kAlpha}}, 3},
        BatchCase{"pair_change_breaks_run", {{1, kAlpha}, {1, kAdd}, {1, kAdd}, {1, kAlpha}}, 3},
        BatchCase{"flat_colour_runs", {{0, kAlpha}, {0, kAlpha}, {1, kAlpha}, {0, kAlpha}}, 3},
        // A straight-alpha pair and a premultiplied one draw from different copies.
        BatchCase{"straight_then_premultiplied", {{1, kAlpha}, {1, kPremul}}, 2},
        BatchCase{"empty_frame", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two blend pairs make two calls per frame; counters carried over would show 4 in the second
// frame.
TEST_F(Batching, CountersStartAfreshEachFrame) {
    openVideo({64, 64});
    eng::Vertex quad[4];
    rendertest::makeQuad(quad, 0, 0, 8, 8, {255, 255, 255, 255});
    for (int frame = 0; frame < 3; ++frame) {
        renderer().beginFrame({0, 0, 0, 255});
        renderer().drawQuad(nullptr, quad, kAlpha);
        renderer().drawQuad(nullptr, quad, kAdd);
        renderer().endFrame();
        EXPECT_EQ(renderer().lastFrameDrawCalls(), 2);
    }
}

TEST_F(Batching, TrianglesWithIndicesOutOfRangeAreSkippedAndLoggedOnce) {
    openVideo({64, 64});
    eng::LogSink::clear();
    const eng::Vertex vertices[3] = {{{0, 0}, {255, 0, 0, 255}, {}}, {{8, 0}, {255, 0, 0, 255}, {}},
                                     {{0, 8}, {255, 0, 0, 255}, {}}};
    // Three vertices allow indices 0 to 2, so the 7 rejects the whole draw. It is submitted twice
    // to show that the message is not repeated, and the log is cleared first so that earlier
    // messages do not count.
    const int bad[3] = {0, 1, 7};
    renderer().beginFrame({0, 0, 0, 255});
    renderer().drawTriangles(nullptr, vertices, 3, bad, 3, kAlpha);
    renderer().drawTriangles(nullptr, vertices, 3, bad, 3, kAlpha);
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 0);
    EXPECT_EQ(eng::LogSink::count("Renderer: triangle indices out of range; draw skipped"), 1);
}

} // namespace
