#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/FramePacer.h"
#include "engine/input/InputTranslator.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/TouchScript.h"
#include "engine/core/Vec2.h"
#include "engine/platform/VideoDevice.h"
#include "engine/platform/WindowSizeMemory.h"

union SDL_Event;

namespace eng {

// The platform loop: SDL's events become touches and background/foreground
// switches, the frame pacer decides when the Director steps, and the run ends
// on a quit, on Director::end() or after the asked number of frames.
//
// runOneFrame() does one pass and returns, so a browser build can hand it to
// its main loop and tests can step it. Nothing in it blocks or starts threads.
//
// Input: the mouse is finger 0 when no real touch is down; SDL's finger
// events are real multi-touch, numbered from 1. Window pixels are mapped to
// design units through the renderer's show-all mapping. Timed touches from a
// --touches script arrive before the step of their frame. Keys and game
// controllers become logical key events (InputTranslator) for the
// KeyListeners of the running scene (KeyDispatcher); like new touches, new
// presses are not taken during a cross-fade. Everything held is released
// when the app goes to the background.
//
// Window: resizable, letterboxed to the design (show-all). F11 and Alt+Enter
// toggle desktop fullscreen; Alt+Enter is not passed on as Enter, F11 is.
// A visible window opens at its last windowed size (WindowSizeMemory) unless
// --window gives one.
class Application final {
public:
    // The game's side: what it does at each moment of the app's life.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // Asked before the drawing surface is made. 0 means no requirement.
        struct SurfaceRequest {
            int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0, depthBits = 0;
            int stencilBits = 0;
        };
        virtual SurfaceRequest drawingSurfaceRequest() const { return {}; }
        // The start-up sequence; false ends the run.
        virtual bool applicationDidFinishLaunching(Application& app) = 0;
        virtual void applicationDidEnterBackground() = 0;
        virtual void applicationWillEnterForeground() = 0;
    };

    Application(Delegate& delegate, const CommandLine& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts SDL's event loop and the delegate's launch. False ends the run
    // (the exit code says why).
    bool start();
    // One pass: events, then the frames due. False once the app has ended.
    bool runOneFrame();
    // start() and the loop until the end; the process exit code.
    int run();
    int exitCode() const { return exitCode_; }

    // For the delegate's start-up sequence. The window opens once the design
    // resolution is known, with this title.
    bool hasView() const { return viewRequested_; }
    void createView(const std::string& title);
    // Show-all to this design size; opens the view when one was asked for.
    void setDesignResolutionSize(float width, float height);
    // Logs frames per second and draw calls once a second while on.
    void setDisplayStats(bool on) { displayStats_ = on; }

    // Desktop fullscreen; does nothing without a visible window.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;

    // Whether the window size is kept between runs. By default only for a
    // visible window, so headless runs never read or write it. Set before
    // start().
    void setRemembersWindowSize(bool on) { remembersWindowSizeOverride_ = on; }

    VideoDevice& video() { return video_; }
    KeyDispatcher& keyDispatcher() { return keys_; }
    std::uint64_t framesRun() const { return framesRun_; }
    bool isInBackground() const { return inBackground_; }

    // One SDL event, as runOneFrame() handles it (tests push their own).
    void handleEvent(const SDL_Event& event);

private:
    void openView(float width, float height);
    void stepDueFrames();
    void stepOneFrame();
    void deliverScriptedTouches();
    void handleWindowEvent(const SDL_Event& event);
    void handleMouseEvent(const SDL_Event& event);
    void handleFingerEvent(const SDL_Event& event);
    void handleKeyboardEvent(const SDL_Event& event);
    bool handleWindowShortcut(const SDL_Event& event);
    void deliverKeys(const std::vector<KeyEvent>& events);
    void releaseAllKeys();
    bool remembersWindowSize() const;
    void restoreWindowSize(VideoDevice::Options& options);
    void noteWindowResized(int width, int height);
    void saveWindowSize();
    void updateBackgroundState();
    void cancelAllTouches();
    Vec2 windowPointToDesign(float x, float y) const;
    Vec2 normalizedPointToDesign(float x, float y) const;
    int fingerIdFor(std::int64_t sdlFinger, bool allocate);
    void logStats();
    void idleWait() const;
    void finish();

    Delegate& delegate_;
    CommandLine options_;
    VideoDevice video_;
    FramePacer pacer_;
    TouchScript script_;

    bool started_ = false;
    bool finished_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool viewRequested_ = false;
    std::string viewTitle_;
    bool displayStats_ = false;

    bool minimized_ = false;
    bool focused_ = true;
    // The window (in the browser: the page) is hidden from view.
    bool hidden_ = false;
    bool inBackground_ = false;

    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_; // SDL finger -> engine touch id
    std::map<int, Vec2> lastTouchPoints_;  // engine touch id -> last design point

    InputTranslator input_;
    KeyDispatcher keys_;

    std::optional<bool> remembersWindowSizeOverride_;
    WindowSizeMemory::WindowSize windowedSize_;
    bool windowedSizeChanged_ = false;

    std::uint64_t framesRun_ = 0;
    int lastSteps_ = 0;
    std::uint64_t statsCounter_ = 0;
    std::uint64_t statsFrames_ = 0;
};

} // namespace eng
