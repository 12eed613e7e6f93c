/*
 * Brings up SDL video, a window and a renderer in that order, and takes them down in reverse.
 * open() first closes what was open, decides whether to run headless, and then runs the three
 * steps, each needing the one before; if one fails, close() clears up whatever was made. Render
 * drivers are tried one by one in order of preference until one opens. The SDL renderer is shared
 * with the texture cache, which must let go of it before it is destroyed.
 */
#include "engine/platform/VideoDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

constexpr const char* kHeadlessDriver = "offscreen";

bool envEquals(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set != nullptr && std::strcmp(set, value) == 0;
}

[[maybe_unused]] bool envSet(const char* name) {
    const char* set = std::getenv(name);
    return set != nullptr && *set != '\0';
}

std::string driverName(int index) {
    SDL_RendererInfo info;
    // An empty name stands for a driver SDL cannot describe; it ranks with the other accelerated
    // ones.
    return SDL_GetRenderDriverInfo(index, &info) == 0 && info.name != nullptr ? info.name : "";
}

// Driver indices, best first: the hinted one, opengl, opengles2, other
// accelerated ones, and software last.
std::vector<int> driversByPreference() {
    const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    auto rank = [&](const std::string& name) {
        if (hinted != nullptr && name == hinted) return 0;
        if (name == "opengl") return 1;
        if (name == "opengles2") return 2;
        if (name == "software") return 4;
        return 3;
    };
    std::vector<int> order;
    // One pass per rank keeps SDL's own order among equals. With opengles2, opengl and software at
    // 0, 1 and 2 and no hint, the result is 1, 0, 2; a hint of "software" makes it 2, 1, 0.
    for (int r = 0; r <= 4; ++r) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            if (rank(driverName(i)) == r) order.push_back(i);
        }
    }
    return order;
}

} // namespace

VideoDevice::VideoDevice() = default;

VideoDevice::~VideoDevice() {
    close();
}

bool VideoDevice::headlessRequested() {
    if (envEquals("SDL_VIDEODRIVER", kHeadlessDriver) || envEquals("SDL_VIDEODRIVER", "dummy")) {
        return true;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    // Either display variable is enough for a window; one that is set but empty counts as not set.
    return !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

bool VideoDevice::open(const Options& options) {
    close();
    if (options.designSize.width < 1.0f || options.designSize.height < 1.0f) {
        log("Video: no design size given");
        return false;
    }
    headless_ = options.headless || headlessRequested();
    // The || chain stops at the first failure, so a later step can rely on the earlier ones having
    // worked.
    if (!startVideo(headless_) || !createWindow(options) || !createRenderer(options)) {
        close();
        return false;
    }
    log("Video: %s renderer%s", rendererName_.c_str(), headless_ ? ", headless" : "");
    return true;
}

void VideoDevice::close() {
    // The cache is cleared only while it still points at this device's renderer, so closing one
    // device does not unhook a renderer set by another.
    if (sdlRenderer_ != nullptr && TextureCache::getInstance().renderer() == sdlRenderer_) {
        TextureCache::getInstance().setRenderer(nullptr);
    }
    // The Renderer was built over sdlRenderer_, so it goes first, while that pointer is still
    // valid.
    renderer_.reset();
    if (sdlRenderer_ != nullptr) {
        // Destroying an SDL renderer frees its textures too, so the GPU copies have to be released
        // before it.
        Texture::releaseGpuCopies(sdlRenderer_);
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Undoes the override from startVideo(), so a later open() with a visible window is not
        // held to the headless driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        videoStarted_ = false;
    }
    rendererName_.clear();
}

bool VideoDevice::saveScreenshot(const std::string& path) {
    if (!renderer_) {
        log("Video: no renderer, no screenshot");
        return false;
    }
    // Without a frame target there is nothing at design size to read back.
    if (renderer_->frameTarget() == nullptr) {
        log("Video: frames go straight to the window and none is kept; open with keepsLastFrame for screenshots");
        return false;
    }
    return Screenshot::saveFrame(*renderer_, path);
}

bool VideoDevice::startVideo(bool headless) {
    if (headless) {
        // Overrides a driver from the environment that cannot draw headless (dummy).
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kHeadlessDriver, SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Video: cannot start SDL video: %s", SDL_GetError());
        // videoStarted_ is still false here, so close() will not reset the hint; it has to be done
        // on this path.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool VideoDevice::createWindow(const Options& options) {
    // GL attributes are read when the window is created, so this must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.stencilBits);
    // Each side falls back by itself: a 1280 x 720 design with only windowWidth 800 gives 800 x
    // 360.
    int width = options.windowWidth > 0 ? options.windowWidth : static_cast<int>(options.designSize.width / 2);
    int height = options.windowHeight > 0 ? options.windowHeight : static_cast<int>(options.designSize.height / 2);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless_) {
        // Nobody sees it; unless told otherwise, match the design so window
        // and design units agree.
        if (options.windowWidth <= 0 || options.windowHeight <= 0) {
            // Headless, both sides must be given to count: if either is missing, the design size
            // replaces both.
            width = static_cast<int>(options.designSize.width);
            height = static_cast<int>(options.designSize.height);
        }
        flags = 0;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (window_ == nullptr) {
        log("Video: cannot create the window: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool VideoDevice::createRenderer(const Options& options) {
    // SDL turns batching off by default when a program picks the driver itself, as tryDriver()
    // does by index. The hint is read when the renderer is created, so it is set first.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    for (int index : driversByPreference()) {
        sdlRenderer_ = tryDriver(index, options.vsync);
        if (sdlRenderer_ != nullptr) {
            rendererName_ = driverName(index);
            break;
        }
    }
    if (sdlRenderer_ == nullptr) {
        log("Video: no renderer could be created");
        return false;
    }
    if (rendererName_ == "software") {
        log("Video: only the software renderer works here: custom blending is approximated and drawing is slow");
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, options.designSize);
    // On failure the renderer objects stay set, and open() removes them through close().
    if ((headless_ || options.keepsLastFrame) && !createFrameTarget()) {
        return false;
    }
    renderer_->setPresentEnabled(!headless_);
    // Done last, so the cache is not handed a renderer that a failed step is about to destroy.
    TextureCache::getInstance().setRenderer(sdlRenderer_);
    return true;
}

bool VideoDevice::createFrameTarget() {
    RefPtr<Texture> frame = renderer_->createRenderTarget();
    if (!frame) {
        log("Video: cannot create the frame target: %s", SDL_GetError());
        return false;
    }
    renderer_->setFrameTarget(frame);
    return true;
}

SDL_Renderer* VideoDevice::tryDriver(int index, bool vsync) {
    const std::string name = driverName(index);
    // Target textures are asked for because createFrameTarget() draws frames into one.
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    flags |= name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, index, flags);
    if (renderer == nullptr) {
        log("Video: renderer %s failed: %s", name.c_str(), SDL_GetError());
    }
    return renderer;
}

} // namespace eng
