#pragma once

#include <memory>
#include <string>

#include "engine/core/Size.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class Renderer;

// The SDL video stack: window, accelerated renderer and the Renderer over it.
//
// Renderer choice: SDL_HINT_RENDER_DRIVER if set, else opengl, then
// opengles2, then any other accelerated one; the software renderer only when
// nothing else opens (logged: it has no custom blend modes and is slow).
// A visible window gets frames drawn straight in, letterboxed, so the fill
// scales with its pixels. Headless, or when asked to keep the last frame for
// a screenshot, frames go to a design-size frame target instead (copied into
// a visible window), which saveScreenshot reads back.
// Headless (SDL_VIDEODRIVER=offscreen, or asked for, or no display on a
// Linux desktop) still draws with a real GL renderer, but never presents.
class VideoDevice final {
public:
    struct Options {
        std::string title;
        Size designSize;
        // 0: half the design size in a window, the design size headless.
        int windowWidth = 0;
        int windowHeight = 0;
        bool headless = false;
        int stencilBits = 8;
        bool vsync = false;
        // A visible window still keeps each frame at design size, for
        // saveScreenshot (always so headless). Costs a design-size fill.
        bool keepsLastFrame = false;
    };

    VideoDevice();
    ~VideoDevice();
    VideoDevice(const VideoDevice&) = delete;
    VideoDevice& operator=(const VideoDevice&) = delete;

    // SDL video, window, renderer. False (with a log line) on failure, and
    // nothing is left open, so the caller can carry on without video.
    bool open(const Options& options);
    void close();

    bool isOpen() const { return renderer_ != nullptr; }
    bool isHeadless() const { return headless_; }
    Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    // The SDL renderer's driver name ("opengl", ...).
    const std::string& rendererName() const { return rendererName_; }

    // Writes the last frame (design size) as a PNG; needs headless or
    // keepsLastFrame.
    bool saveScreenshot(const std::string& path);

    // True when the environment asks for no visible window.
    static bool headlessRequested();

private:
    bool startVideo(bool headless);
    bool createWindow(const Options& options);
    bool createRenderer(const Options& options);
    bool createFrameTarget();
    SDL_Renderer* tryDriver(int index, bool vsync);

    bool videoStarted_ = false;
    bool headless_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string rendererName_;
};

} // namespace eng
