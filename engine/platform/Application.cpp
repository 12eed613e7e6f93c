/*
 * Runs the game from start-up to shutdown on top of SDL. start brings up events, input and the
 * optional touch script, then lets the delegate open the view; each runOneFrame drains SDL events,
 * steps the frames that are due and decides whether to go on. Mouse, finger and scripted touches
 * go to the Director as touches with small ids, while keys and controllers pass through input_ and
 * keys_. Window events feed a single background state that cancels held input. finish takes
 * everything down once, in a fixed order, whichever way the run ends.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/services/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {

constexpr int kMouseTouchId = 0;

#ifdef __EMSCRIPTEN__
// A false result means finish has already run, so the browser must stop calling back.
void browserFrame(void* app) {
    if (!static_cast<Application*>(app)->runOneFrame()) {
        emscripten_cancel_main_loop();
    }
}
#endif

} // namespace

Application::Application(Delegate& delegate, const CommandLine& options)
    : delegate_(delegate), options_(options) {}

// Covers an application that was started but dropped before its loop ended. One that never started
// has nothing to take down.
Application::~Application() {
    if (started_ && !finished_) {
        finish();
    }
}

// ------------------------------------------------------------------ start-up

bool Application::start() {
    // A second call only reports whether the run is still alive; after finish it stays false, so
    // an application cannot be started twice.
    if (started_) {
        return !finished_;
    }
    started_ = true;
    // The last argument of setenv is 0, which keeps a driver already chosen in the environment. It
    // has to be set before the delegate opens the view.
    if (options_.headless) {
        // No window and no X server: SDL's offscreen driver still gives GL.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        pacer_.setFixedStep(true);
    }
    // A failure here is logged but does not stop the start-up.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log("app: cannot start SDL events: %s", SDL_GetError());
    }
    input_.startControllers();
    // Loaded before the delegate runs, so an unreadable script ends the run with exit code 1
    // before the game sets anything up.
    if (!options_.touchesFile.empty() && !script_.loadFile(options_.touchesFile)) {
        exitCode_ = 1;
        finish();
        return false;
    }
    if (!delegate_.applicationDidFinishLaunching(*this)) {
        log("app: start-up failed");
        exitCode_ = 1;
        finish();
        return false;
    }
    // This can only be judged after the delegate has returned, because its call to
    // setDesignResolutionSize is what opens the view. A frame count of 0 means no limit.
    const bool noVisibleWindow = !video_.isOpen() || video_.isHeadless();
    if (noVisibleWindow && !options_.headless && options_.frames == 0) {
        // Nothing would show, and nothing would ever end the run.
        log("app: no window can be shown here; try --headless --frames N");
        exitCode_ = 1;
        finish();
        return false;
    }
    // Read after the launch callback, so an interval the delegate has set there is already in
    // force for the first frame.
    pacer_.setInterval(Director::getInstance().getAnimationInterval());
    statsCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Only notes the request. The window needs the design size, so it opens in the next
// setDesignResolutionSize; calling the two the other way round opens nothing.
void Application::createView(const std::string& title) {
    viewRequested_ = true;
    viewTitle_ = title;
}

// Once the view is open, a further call changes the Director's design size and leaves the window
// alone.
void Application::setDesignResolutionSize(float width, float height) {
    Director::getInstance().setDesignResolutionSize(width, height);
    if (viewRequested_ && !video_.isOpen()) {
        openView(width, height);
    }
}

void Application::openView(float width, float height) {
    VideoDevice::Options options;
    options.title = viewTitle_;
    options.designSize = Size(width, height);
    options.headless = options_.headless;
    options.windowWidth = options_.windowWidth;
    options.windowHeight = options_.windowHeight;
    // Must follow the two lines above, since it reads the requested size and may replace it with
    // the remembered one.
    restoreWindowSize(options);
    options.stencilBits = delegate_.drawingSurfaceRequest().stencilBits;
    options.vsync = !options_.headless;
    // The screenshot is taken in finish, after the last frame has been shown, so that frame has to
    // remain readable.
    options.keepsLastFrame = !options_.screenshotFile.empty();
    // Without video the Director gets no renderer and the run goes on; the code below therefore
    // checks video_.renderer() for null.
    if (!video_.open(options)) {
        log("app: no video; running %s", options_.headless ? "the frames without drawing" : "without a window");
        return;
    }
    video_.renderer()->updateOutputSize();
    Director::getInstance().setRenderer(video_.renderer());
}

// ------------------------------------------------------------------ window

bool Application::remembersWindowSize() const {
    // Decided before the window opens, so it cannot ask the video device.
    return remembersWindowSizeOverride_.value_or(!options_.headless && !VideoDevice::headlessRequested());
}

void Application::restoreWindowSize(VideoDevice::Options& options) {
    if (!remembersWindowSize()) {
        return;
    }
    // Both sides must be given. With a width of 800 and a height of 0 the test fails, and a
    // remembered size then replaces both values.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        windowedSize_ = {options.windowWidth, options.windowHeight}; // --window wins
        return;
    }
    if (const std::optional<WindowSizeMemory::WindowSize> last = WindowSizeMemory::inDataDirectory().load()) {
        options.windowWidth = last->width;
        options.windowHeight = last->height;
        // Keeping the restored size as the baseline means a resize event that reports the same
        // size does not count as a change.
        windowedSize_ = *last;
    }
}

void Application::noteWindowResized(int width, int height) {
    SDL_Window* window = video_.window();
    // Fullscreen and maximised sizes are not the size to come back at.
    if (window == nullptr || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    const WindowSizeMemory::WindowSize size{width, height};
    if (size != windowedSize_) {
        windowedSize_ = size;
        windowedSizeChanged_ = true;
    }
}

// Writes only after a real change of size and clears the flag, so a second call writes nothing.
void Application::saveWindowSize() {
    if (windowedSizeChanged_ && remembersWindowSize()) {
        WindowSizeMemory::inDataDirectory().save(windowedSize_);
        windowedSizeChanged_ = false;
    }
}

bool Application::isFullscreen() const {
    SDL_Window* window = video_.window();
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // both kinds of fullscreen.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Application::setFullscreen(bool on) {
    SDL_Window* window = video_.window();
    if (window == nullptr || options_.headless || on == isFullscreen()) {
        return;
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("app: cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    // The output has a new size now, and touch positions are mapped through the renderer, so it
    // has to measure again.
    if (Renderer* renderer = video_.renderer()) {
        renderer->updateOutputSize();
    }
}

// ---------------------------------------------------------------- main loop

int Application::run() {
    if (!start()) {
        return exitCode_;
    }
#ifdef __EMSCRIPTEN__
    // A rate of 0 leaves the timing to the browser. The final 1 makes this call not return, so the
    // return below is not reached in a browser build.
    emscripten_set_main_loop_arg(browserFrame, this, 0, 1);
#else
    while (runOneFrame()) {
        idleWait();
    }
#endif
    return exitCode_;
}

bool Application::runOneFrame() {
    // Starts on demand, so a caller may drive frames directly without going through run.
    if (finished_ || (!started_ && !start())) {
        return false;
    }
    SDL_Event event;
    // All waiting events are handled before stepping, so the frames below already see the newest
    // input. A quit found here skips those frames.
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    if (!quitRequested_) {
        stepDueFrames();
    }
    const bool frameLimitReached = options_.frames > 0 && framesRun_ >= static_cast<std::uint64_t>(options_.frames);
    if (quitRequested_ || Director::getInstance().isEnding() || frameLimitReached) {
        finish();
        return false;
    }
    return true;
}

void Application::stepDueFrames() {
    Director& director = Director::getInstance();
    if (!director.isAnimating()) {
        // Stopped (in the background): no frames, and no backlog afterwards.
        pacer_.reset();
        lastSteps_ = 0;
        return;
    }
    // The game may change its interval while running; the pacer learns of it here, before it works
    // out the steps due.
    if (static_cast<float>(pacer_.interval()) != director.getAnimationInterval()) {
        pacer_.setInterval(director.getAnimationInterval());
    }
    lastSteps_ = pacer_.stepsDue();
    // After a slow pass several steps may be due at once. The limit is tested after each one so
    // that it is not overshot: with 98 frames run, a limit of 100 and 3 steps due, only 2 run.
    for (int i = 0; i < lastSteps_; ++i) {
        stepOneFrame();
        if (options_.frames > 0 && framesRun_ >= static_cast<std::uint64_t>(options_.frames)) {
            break;
        }
    }
    logStats();
}

void Application::stepOneFrame() {
    // framesRun_ still holds the number of the frame about to run, 0 for the first, which matches
    // the script's counting. Touches go in before the step so that this frame can react to them.
    deliverScriptedTouches();
    Director& director = Director::getInstance();
    // The game advances by the fixed interval whatever the real frame time.
    director.stepFrame(director.getAnimationInterval());
    ++framesRun_;
    ++statsFrames_;
}

void Application::deliverScriptedTouches() {
    Director& director = Director::getInstance();
    for (const TouchScript::Event& e : script_.takeDue(static_cast<int>(framesRun_))) {
        switch (e.phase) {
        case TouchScript::Phase::Down: director.handleTouchBegan(e.id, e.location); break;
        case TouchScript::Phase::Move: director.handleTouchMoved(e.id, e.location); break;
        case TouchScript::Phase::Up: director.handleTouchEnded(e.id, e.location); break;
        case TouchScript::Phase::Cancel: director.handleTouchCancelled(e.id, e.location); break;
        }
    }
}

void Application::idleWait() const {
    if (options_.headless || lastSteps_ > 0) {
        return; // as fast as the CPU allows, or vsync has waited already
    }
    // Nothing was due: sleep until the next step instead of spinning.
    const double seconds = Director::getInstance().isAnimating() ? pacer_.secondsUntilNextStep() : pacer_.interval();
    // The cast rounds down, so the sleep never passes the due time on its own account: 0.0167 s
    // gives 16 ms. Below 1 ms there is no sleep and the loop simply polls again.
    const auto ms = static_cast<Uint32>(seconds * 1000.0);
    if (ms >= 1) {
        SDL_Delay(ms);
    }
}

void Application::logStats() {
    if (!displayStats_) {
        return;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The rate is taken over the time that really passed, at least one second: 90 frames in 1.5 s
    // are logged as 60.0.
    const double seconds = static_cast<double>(now - statsCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds < 1.0) {
        return;
    }
    const Renderer* renderer = video_.renderer();
    log("stats: %.1f frames/s, %d draw calls, %d quads", statsFrames_ / seconds,
        renderer ? renderer->lastFrameDrawCalls() : 0, renderer ? renderer->lastFrameQuads() : 0);
    statsCounter_ = now;
    statsFrames_ = 0;
}

// ------------------------------------------------------------------- events

void Application::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested_ = true;
        break;
    // Mobile systems report leaving the screen this way, and it shares the flag used for a
    // minimised window.
    case SDL_APP_WILLENTERBACKGROUND:
        minimized_ = true;
        updateBackgroundState();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        minimized_ = false;
        updateBackgroundState();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouseEvent(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFingerEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKeyboardEvent(event);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        deliverKeys(input_.translate(event));
        break;
    default:
        break;
    }
}

void Application::handleKeyboardEvent(const SDL_Event& event) {
    // A consumed shortcut stops here, so the key press of Alt+Enter does not also reach the game
    // as a plain Enter.
    if (!handleWindowShortcut(event)) {
        deliverKeys(input_.translate(event));
    }
}

// True when the event was a window shortcut that goes no further.
bool Application::handleWindowShortcut(const SDL_Event& event) {
    // Repeats are ignored, otherwise holding the key would flip fullscreen back and forth.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    const SDL_Scancode scancode = event.key.keysym.scancode;
    // Returns false on purpose of order: the window toggles first, and the key press still goes on
    // to the game.
    if (scancode == SDL_SCANCODE_F11) {
        toggleFullscreen();
        return false;
    }
    const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (event.key.keysym.mod & KMOD_ALT) != 0) {
        toggleFullscreen();
        return true;
    }
    return false;
}

void Application::deliverKeys(const std::vector<KeyEvent>& events) {
    Director& director = Director::getInstance();
    for (const KeyEvent& event : events) {
        // Nothing new is taken while scenes are changing hands.
        Node* scene = director.isInTransition() ? nullptr : director.getRunningScene();
        keys_.dispatch(scene, event);
    }
}

void Application::releaseAllKeys() {
    // The releases from input_ travel the normal dispatch path first; keys_ is then told to let go
    // of whatever it still holds.
    deliverKeys(input_.releaseAll());
    keys_.releaseAll();
}

void Application::handleWindowEvent(const SDL_Event& event) {
    if (options_.headless) {
        return; // nobody sees the window, so it is never "in the background"
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    // SDL sends SIZE_CHANGED for every change of size, including those made by the program, so the
    // renderer follows this one. RESIZED comes only for changes from outside, such as the user
    // dragging an edge, and those are the sizes worth remembering.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (Renderer* renderer = video_.renderer()) {
            renderer->updateOutputSize();
        }
        return;
    case SDL_WINDOWEVENT_RESIZED:
        noteWindowResized(event.window.data1, event.window.data2);
        return;
    default: return;
    }
    updateBackgroundState();
}

void Application::updateBackgroundState() {
    // One reason is enough to be in the background, and all three must clear to come back. A
    // window that loses focus and is then minimised triggers one callback, not two, and restoring
    // it without focus keeps it in the background.
    const bool background = minimized_ || !focused_ || hidden_;
    if (background == inBackground_) {
        return;
    }
    inBackground_ = background;
    if (background) {
        // Fingers and keys held when the app left would otherwise stay pressed.
        cancelAllTouches();
        releaseAllKeys();
        delegate_.applicationDidEnterBackground();
    } else {
        // Drops the time spent away, so the game does not try to catch up on it.
        pacer_.reset();
        delegate_.applicationWillEnterForeground();
    }
}

void Application::cancelAllTouches() {
    Director& director = Director::getInstance();
    // No event supplies a position here, so each touch is cancelled at its last known point.
    for (const auto& [id, point] : lastTouchPoints_) {
        director.handleTouchCancelled(id, point);
    }
    lastTouchPoints_.clear();
    // Forgetting the fingers and the button makes later motion or release of something still held
    // go unnoticed until it is pressed anew.
    fingers_.clear();
    mouseDown_ = false;
}

void Application::handleMouseEvent(const SDL_Event& event) {
    // Motion and button events use different members of the SDL union, so the event type decides
    // which one may be read.
    const bool fromTouch = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                         : event.button.which == SDL_TOUCH_MOUSEID;
    // SDL also reports touches as mouse events; those come as fingers already.
    if (fromTouch || !fingers_.empty()) {
        return;
    }
    Director& director = Director::getInstance();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        const Vec2 p = windowPointToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        lastTouchPoints_[kMouseTouchId] = p;
        director.handleTouchBegan(kMouseTouchId, p);
    } else if (event.type == SDL_MOUSEMOTION && mouseDown_) {
        const Vec2 p = windowPointToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        lastTouchPoints_[kMouseTouchId] = p;
        director.handleTouchMoved(kMouseTouchId, p);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        const Vec2 p = windowPointToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // Removed before the Director is told, so a touch that has ended is no longer on the list
        // for cancelAllTouches.
        lastTouchPoints_.erase(kMouseTouchId);
        director.handleTouchEnded(kMouseTouchId, p);
    }
}

void Application::handleFingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const bool isDown = event.type == SDL_FINGERDOWN;
    // Only a finger going down may receive a new id; motion and release must find an existing one.
    const int id = fingerIdFor(f.fingerId, isDown);
    if (id < 0) {
        return; // a finger that went down before we were listening
    }
    const Vec2 p = normalizedPointToDesign(f.x, f.y);
    Director& director = Director::getInstance();
    if (isDown) {
        lastTouchPoints_[id] = p;
        director.handleTouchBegan(id, p);
    } else if (event.type == SDL_FINGERMOTION) {
        lastTouchPoints_[id] = p;
        director.handleTouchMoved(id, p);
    } else {
        // Frees the id for the next finger; the local copy still serves the call below.
        fingers_.erase(f.fingerId);
        lastTouchPoints_.erase(id);
        director.handleTouchEnded(id, p);
    }
}

int Application::fingerIdFor(std::int64_t sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) {
        return it->second;
    }
    if (!allocate) {
        return -1;
    }
    // The lowest id from 1 not held by another finger (0 is the mouse's).
    int id = 1;
    // Counts up until no finger holds the id: with 1 and 3 in use, a new finger gets 2.
    for (bool taken = true; taken; ) {
        taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
        if (taken) ++id;
    }
    fingers_[sdlFinger] = id;
    return id;
}

Vec2 Application::windowPointToDesign(float x, float y) const {
    const Renderer* renderer = video_.renderer();
    SDL_Window* window = video_.window();
    if (renderer == nullptr || window == nullptr) {
        return Vec2(x, y);
    }
    // Mouse coordinates are in window points; the mapping is in pixels.
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    // On a high-density screen 800 points may be 1600 pixels; sx is then 2 and a click at x = 100
    // maps from pixel 200. A size of 0 falls back to a factor of 1 and avoids dividing by zero.
    const float sx = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(pointsH) : 1.0f;
    return renderer->windowToDesign(x * sx, y * sy);
}

Vec2 Application::normalizedPointToDesign(float x, float y) const {
    const Renderer* renderer = video_.renderer();
    if (renderer == nullptr) {
        return Vec2(x, y);
    }
    // SDL gives finger positions as fractions of the window, so 0.5 on an output 1920 wide becomes
    // 960 before the mapping. No step through window points is needed.
    const Viewport& view = renderer->windowViewport();
    return renderer->windowToDesign(x * static_cast<float>(view.outputWidth()),
                                    y * static_cast<float>(view.outputHeight()));
}

// ---------------------------------------------------------------------- end

void Application::finish() {
    if (finished_) {
        return;
    }
    // Set before any of the work below, so a nested call to finish returns at once.
    finished_ = true;
    // The screenshot needs the open video device, so it comes before video_.close. If it fails, an
    // exit code that is already non-zero is kept.
    if (!options_.screenshotFile.empty()) {
        if (video_.isOpen() && video_.saveScreenshot(options_.screenshotFile)) {
            log("app: screenshot written to %s", options_.screenshotFile.c_str());
        } else {
            log("app: no screenshot could be written to %s", options_.screenshotFile.c_str());
            exitCode_ = exitCode_ != 0 ? exitCode_ : 1;
        }
    }
    saveWindowSize();
    keys_.reset();
    // The renderer belongs to video_, so the Director lets go of it and is purged before the
    // device closes.
    Director::getInstance().setRenderer(nullptr);
    Director::purgeDirector();
    AudioEngine::getInstance().end();
    input_.stopControllers();
    video_.close();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace eng
