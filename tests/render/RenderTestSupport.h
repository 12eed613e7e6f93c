#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/platform/VideoDevice.h"
#include "support/HeadlessOptions.h"
#include "support/TempFolder.h"

namespace rendertest {

// A headless video stack for one test; skips the test when no GL renderer opens.
class HeadlessVideo : public ::testing::Test {
protected:
    void openVideo(eng::Size design, int windowWidth = 0, int windowHeight = 0) {
        eng::VideoDevice::Options options = testsupport::headlessOptions("render test", design);
        options.windowWidth = windowWidth;
        options.windowHeight = windowHeight;
        ASSERT_TRUE(video.open(options)) << "no headless video";
        ASSERT_NE(video.rendererName(), "software") << "tests need a GL renderer";
    }
    eng::Renderer& renderer() { return *video.renderer(); }

    // Pixels of `target` (null: the window), rows from the top.
    struct Pixels {
        std::vector<eng::Color4B> data;
        int width = 0;
        int height = 0;
        // (x, y) in design-style coordinates: y counts up from the bottom row.
        eng::Color4B at(int x, int yUp) const {
            return data[static_cast<std::size_t>((height - 1 - yUp) * width + x)];
        }
    };
    Pixels read(eng::Texture* target) {
        Pixels p;
        EXPECT_TRUE(eng::Screenshot::readPixels(renderer(), target, p.data, p.width, p.height));
        return p;
    }

    eng::VideoDevice video;
};

inline ::testing::AssertionResult near(eng::Color4B actual, eng::Color4B expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), want (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// A quad over a design-space rectangle, whole texture, one colour.
inline void makeQuad(eng::Vertex (&quad)[4], float x, float y, float w, float h, eng::Color4B color) {
    quad[0] = {{x, y}, color, {0, 1}};
    quad[1] = {{x + w, y}, color, {1, 1}};
    quad[2] = {{x, y + h}, color, {0, 0}};
    quad[3] = {{x + w, y + h}, color, {1, 0}};
}

// A w x h RGBA image whose pixel (x, y from the top) is colorAt(x, y).
template <typename ColorAt>
SDL_Surface* makeImage(int w, int h, ColorAt colorAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = colorAt(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    return s;
}

template <typename ColorAt>
void writePng(const std::string& path, int w, int h, ColorAt colorAt) {
    SDL_Surface* s = makeImage(w, h, colorAt);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

} // namespace rendertest
