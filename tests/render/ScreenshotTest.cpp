/*
 * Runs a scene through the Director for one frame, saves it as a PNG and reads the file back to
 * check its size, orientation and sprite placement. A second test checks that saving reports
 * failure once the renderer has no frame target.
 */
#include "RenderTestSupport.h"

#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Color4B;
using rendertest::near;

constexpr Color4B kBackdrop(30, 60, 90, 255);
constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);

class HeadlessScreenshot : public rendertest::HeadlessVideo {
protected:
    // Runs before the fixture's video member is destroyed, so the Director lets go of its scene
    // and renderer pointer while the device still exists, even after a failed assertion.
    void TearDown() override { eng::Director::purgeDirector(); }
};

// One frame through the Director: a flat backdrop and a sprite whose image
// is red on top and blue below, centred at (500, 300).
TEST_F(HeadlessScreenshot, WritesTheDesignSizeFrameAsPng) {
    openVideo({2272, 1280});
    testsupport::TempFolder dir{"render"};
    const std::string image = dir.file("two-tone.png");
    rendertest::writePng(image, 64, 32, [](int, int y) { return y < 16 ? kRed : kBlue; });

    eng::Director& director = eng::Director::getInstance();
    director.setDesignResolutionSize(2272, 1280);
    director.setRenderer(&renderer());
    auto scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kBackdrop));
    auto sprite = eng::Sprite::create(image);
    ASSERT_TRUE(sprite);
    sprite->setPosition(500, 300);
    scene->addChild(sprite);
    director.runWithScene(scene);
    director.stepFrame(1.0f / 60.0f);

    const std::string shot = dir.file("shot.png");
    ASSERT_TRUE(video.saveScreenshot(shot));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may pick another pixel layout; RGBA32 fixes the byte order as r, g, b, a, which
    // the lookup below relies on.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 2272);
    EXPECT_EQ(png->h, 1280);
    auto pixel = [&](int x, int yUp) {
        // Surface rows run from the top, so yUp = 0 is row h - 1; pitch is used because rows may
        // be padded.
        const auto* p = static_cast<const std::uint8_t*>(png->pixels) + (png->h - 1 - yUp) * png->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(pixel(500, 308), kRed)) << "image top is up";
    EXPECT_TRUE(near(pixel(500, 292), kBlue));
    // The sprite spans x 468 to 532, so these two mirror each other just inside its edges;
    // comparing them avoids naming a colour at the red and blue seam.
    EXPECT_TRUE(near(pixel(469, 300), pixel(530, 300))) << "64 wide around x = 500";
    EXPECT_TRUE(near(pixel(466, 308), kBackdrop));
    // The sprite's top edge is at 300 + 16 = 316.
    EXPECT_TRUE(near(pixel(500, 318), kBackdrop));
    EXPECT_TRUE(near(pixel(0, 0), kBackdrop));
    EXPECT_TRUE(near(pixel(2271, 1279), kBackdrop));
    SDL_FreeSurface(png);
}

TEST_F(HeadlessScreenshot, FailsCleanlyWithoutAFrameTarget) {
    openVideo({64, 64});
    renderer().setFrameTarget(nullptr);
    testsupport::TempFolder dir{"render"};
    EXPECT_FALSE(video.saveScreenshot(dir.file("none.png")));
}

} // namespace
