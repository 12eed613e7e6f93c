// Frame cost of the engine for N moving, turning sprites, against the same
// quads handed straight to SDL_RenderGeometry in one call.
//
//   update: Director::stepFrame with no renderer (schedules and actions).
//   draw:   visit + flush of the same scene into the headless frame target.
//   draw to window: the same frame as a 1280 x 720 window shows it, through
//           the design-size frame target and a copy (direct 0), or drawn
//           straight into the window (direct 1).
//   raw:    the draw's quads, prebuilt, in one SDL_RenderGeometry call.
// draw and raw both end with a one-pixel read-back, so each iteration pays
// for the GPU work it queued; draw / raw is the engine's overhead.
#include <benchmark/benchmark.h>
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Director.h"
#include "engine/actions/MoveBy.h"
#include "engine/render/Renderer.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/core/Scene.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/platform/VideoDevice.h"
#include "WindowOutput.h"

namespace {

constexpr float kDesignW = 2272.0f;
constexpr float kDesignH = 1280.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpriteSide = 16;

// Opened once and kept to the end: closing video unloads the GL driver,
// whose own leftovers would then read as leaks under the sanitizers.
eng::VideoDevice* video() {
    static auto* device = new eng::VideoDevice();
    static bool opened = [] {
        eng::VideoDevice::Options options;
        options.title = "render bench";
        options.designSize = {kDesignW, kDesignH};
        options.headless = true;
        options.windowWidth = bench::kWindowWidth;
        options.windowHeight = bench::kWindowHeight;
        return device->open(options);
    }();
    return opened ? device : nullptr;
}

eng::RefPtr<eng::Texture> spriteTexture() {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 240, 200, 80, 200));
    auto texture = eng::Texture::createFromSurface(image, "bench sprite");
    SDL_FreeSurface(image);
    return texture;
}

float randomIn(float range) {
    return static_cast<float>(lrand48() % 10000) / 10000.0f * range;
}

// A running scene of n sprites, each moving back and forth and turning forever.
eng::RefPtr<eng::Scene> buildScene(int n) {
    eng::Director::purgeDirector();
    eng::Director& director = eng::Director::getInstance();
    director.setDesignResolutionSize(kDesignW, kDesignH);
    srand48(7);
    auto scene = eng::Scene::create();
    const auto texture = spriteTexture();
    for (int i = 0; i < n; ++i) {
        auto sprite = eng::Sprite::createWithTexture(texture);
        sprite->setPosition(randomIn(kDesignW), randomIn(kDesignH));
        scene->addChild(sprite);
        const eng::Vec2 step(randomIn(200) - 100, randomIn(200) - 100);
        sprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(1.0f, step), eng::MoveBy::create(1.0f, -step)})));
        sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
    }
    director.runWithScene(scene);
    director.stepFrame(kFrame);
    return scene;
}

void waitForGpu(eng::Renderer& renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void drawFrame(eng::Renderer& renderer, eng::Scene& scene) {
    renderer.beginFrame({0, 0, 0, 255});
    scene.visit(renderer, eng::AffineTransform::identity());
    renderer.endFrame();
}

void BM_Update(benchmark::State& state) {
    auto scene = buildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        eng::Director::getInstance().stepFrame(kFrame);
    }
    eng::Director::purgeDirector();
}

void BM_Draw(benchmark::State& state) {
    eng::VideoDevice* device = video();
    if (device == nullptr) {
        state.SkipWithError("no headless video");
        return;
    }
    auto scene = buildScene(static_cast<int>(state.range(0)));
    eng::Renderer& renderer = *device->renderer();
    drawFrame(renderer, *scene); // warm-up: uploads, buffer growth
    for (auto _ : state) {
        drawFrame(renderer, *scene);
        waitForGpu(renderer);
    }
    state.counters["draw_calls"] = renderer.lastFrameDrawCalls();
    eng::Director::purgeDirector();
}

void BM_DrawToWindow(benchmark::State& state) {
    eng::VideoDevice* device = video();
    if (device == nullptr) {
        state.SkipWithError("no headless video");
        return;
    }
    bench::WindowOutput output(*device->renderer(), state.range(1) != 0);
    BM_Draw(state);
}

// The same quads as BM_Draw, built once, sent in one call.
void BM_RawGeometry(benchmark::State& state) {
    eng::VideoDevice* device = video();
    if (device == nullptr) {
        state.SkipWithError("no headless video");
        return;
    }
    auto scene = buildScene(static_cast<int>(state.range(0)));
    eng::Renderer& renderer = *device->renderer();
    const auto& children = scene->getChildren();
    auto* first = static_cast<eng::Sprite*>(children.front().get());
    SDL_Texture* texture = first->getTexture()->gpuTexture(renderer.sdlRenderer(), false);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const eng::Viewport view(renderer.designSize(), static_cast<int>(kDesignW), static_cast<int>(kDesignH));
    for (const auto& child : children) {
        const eng::AffineTransform t = child->getNodeToWorldTransform();
        const int base = static_cast<int>(vertices.size());
        const eng::Vec2 corners[4] = {{0, 0}, {kSpriteSide, 0}, {0, kSpriteSide}, {kSpriteSide, kSpriteSide}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 p = view.designToOutput(t.apply(corners[i]));
            vertices.push_back({{p.x, p.y}, {255, 255, 255, 255}, uv[i]});
        }
        for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(base + i);
    }
    for (auto _ : state) {
        renderer.beginFrame({0, 0, 0, 255});
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer.sdlRenderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        renderer.endFrame();
        waitForGpu(renderer);
    }
    eng::Director::purgeDirector();
}

BENCHMARK(BM_Update)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
BENCHMARK(BM_Draw)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
BENCHMARK(BM_DrawToWindow)
    ->ArgNames({"sprites", "direct"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1);
BENCHMARK(BM_RawGeometry)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

} // namespace
