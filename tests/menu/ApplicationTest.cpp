#include "engine/platform/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "MenuTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

using eng::Application;

namespace {

// Builds a scene with items A (0..100) and B (100..200) at the bottom left
// of one menu, and notes which frame each activation came in.
class TestDelegate : public Application::Delegate {
public:
    bool applicationDidFinishLaunching(Application& app) override {
        app.createView("test");
        eng::Director::getInstance().setAnimationInterval(1.0f / 60.0f);
        app.setDesignResolutionSize(2272, 1280);
        auto scene = eng::Scene::create();
        auto menu = eng::Menu::create();
        menu->addChild(eng::create<JournalItem>("A", &journal, eng::Rect(0, 0, 100, 100)));
        menu->addChild(eng::create<JournalItem>("B", &journal, eng::Rect(100, 0, 100, 100)));
        scene->addChild(menu);
        eng::Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgroundCalls;
        eng::Director::getInstance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregroundCalls;
        eng::Director::getInstance().startAnimation();
    }

    std::vector<std::string> journal;
    int backgroundCalls = 0;
    int foregroundCalls = 0;
};

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("quillrun-apptest-" + std::to_string(::getpid()) + "-" + name);
}

// Width and height from a PNG's header, or 0 x 0.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {be32(16), be32(20)};
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Runs passes until `done` or about a second of real time has gone by.
bool runUntil(Application& app, const std::function<bool()>& done) {
    const Uint64 end = SDL_GetTicks64() + 1000;
    while (!done() && SDL_GetTicks64() < end) {
        if (!app.runOneFrame()) return done();
        SDL_Delay(1);
    }
    return done();
}

} // namespace

TEST(Application, HeadlessRunFollowsTheTouchScriptStopsAfterItsFramesAndWritesTheScreenshot) {
    const auto touches = tempFile("touches.txt");
    const auto shot = tempFile("shot.png");
    {
        std::ofstream out(touches);
        out << "2 down 3 50 50\n4 move 3 150 50\n5 up 3 150 50\n";
    }
    eng::CommandLine options;
    ASSERT_TRUE(options.parse({"--headless", "--frames", "10", "--screenshot", shot.string(), "--touches",
                               touches.string()}));
    TestDelegate delegate;
    Application app(delegate, options);
    ASSERT_TRUE(app.start());

    int passes = 0;
    while (app.runOneFrame()) {
        ++passes;
        // Headless: exactly one frame per pass.
        ASSERT_EQ(app.framesRun(), static_cast<std::uint64_t>(passes));
        if (passes == 2) {
            EXPECT_TRUE(delegate.journal.empty());
        }
        if (passes == 3) {
            EXPECT_EQ(joined(delegate.journal), "A+");
        }
    }
    EXPECT_EQ(app.framesRun(), 10u);
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_EQ(joined(delegate.journal), "A+ A- B+ B- B!");
    EXPECT_FALSE(app.runOneFrame());
    EXPECT_EQ(pngSize(shot), std::make_pair(2272, 1280));
    std::filesystem::remove(shot);
    std::filesystem::remove(touches);
}

// A missing file, a folder or an endless device: a clear error, never a crash.
TEST(Application, ATouchScriptThatCannotBeReadEndsTheRunWithAnError) {
    for (const std::string& script : {tempFile("absent.txt").string(), std::filesystem::temp_directory_path().string(),
                                      std::string("/dev/zero")}) {
        SCOPED_TRACE(script);
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
        eng::CommandLine options;
        ASSERT_TRUE(options.parse({"--headless", "--frames", "3", "--touches", script}));
        TestDelegate delegate;
        Application app(delegate, options);
        EXPECT_FALSE(app.start());
        eng::LogSink::setEchoToStderr(true);
        EXPECT_NE(app.exitCode(), 0);
        EXPECT_FALSE(app.runOneFrame());
        const auto& lines = eng::LogSink::lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind("touches: cannot read " + script, 0) == 0;
        }));
    }
}

TEST(Application, LosingFocusStopsTheFramesAndCancelsHeldFingers) {
    eng::CommandLine options;
    ASSERT_TRUE(options.parse({"--frames", "100000"})); // windowed rules; the window is offscreen here
    TestDelegate delegate;
    Application app(delegate, options);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.video().isOpen());

    // A real finger: normalised window position (0.02, 0.98) is design (45.4, 25.6), on A.
    app.handleEvent(fingerEvent(SDL_FINGERDOWN, 77, 0.02f, 0.98f));
    EXPECT_EQ(joined(delegate.journal), "A+");

    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(delegate.backgroundCalls, 1);
    EXPECT_TRUE(app.isInBackground());
    EXPECT_EQ(joined(delegate.journal), "A+ A-"); // cancelled, not activated
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(delegate.backgroundCalls, 1);

    const std::uint64_t frozenAt = app.framesRun();
    for (int i = 0; i < 5; ++i) {
        app.runOneFrame();
        SDL_Delay(20);
    }
    EXPECT_EQ(app.framesRun(), frozenAt);

    // Back only once both are undone; then frames run again, without a
    // burst of catch-up for the time spent away.
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(delegate.foregroundCalls, 0);
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(delegate.foregroundCalls, 1);
    EXPECT_TRUE(runUntil(app, [&] { return app.framesRun() > frozenAt; }));
    EXPECT_LE(app.framesRun(), frozenAt + 2);

    // The finger lifting after its cancel changes nothing.
    app.handleEvent(fingerEvent(SDL_FINGERUP, 77, 0.02f, 0.98f));
    EXPECT_EQ(joined(delegate.journal), "A+ A-");
}

// A browser tab put out of sight sends "hidden": the game goes to the
// background as for a lost focus, and comes back on "shown".
TEST(Application, AHiddenWindowIsInTheBackgroundUntilShown) {
    eng::CommandLine options;
    ASSERT_TRUE(options.parse({"--frames", "100000"}));
    TestDelegate delegate;
    Application app(delegate, options);
    ASSERT_TRUE(app.start());

    app.handleEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(app.isInBackground());
    EXPECT_EQ(delegate.backgroundCalls, 1);
    app.handleEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(app.isInBackground());
    EXPECT_EQ(delegate.foregroundCalls, 1);
}

TEST(Application, RealFingersAreSeparateTouchesAndSynthesisedMouseEventsAreIgnored) {
    eng::CommandLine options;
    ASSERT_TRUE(options.parse({"--frames", "100000"}));
    TestDelegate delegate;
    Application app(delegate, options);
    ASSERT_TRUE(app.start());

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 150;
    mouse.button.y = 1250;

    app.handleEvent(fingerEvent(SDL_FINGERDOWN, 500, 0.02f, 0.98f)); // on A
    app.handleEvent(mouse);                                          // SDL's copy of it
    app.handleEvent(fingerEvent(SDL_FINGERDOWN, 501, 0.066f, 0.98f)); // on B: same menu, ignored
    app.handleEvent(fingerEvent(SDL_FINGERMOTION, 500, 0.066f, 0.98f));
    app.handleEvent(fingerEvent(SDL_FINGERUP, 501, 0.066f, 0.98f));
    app.handleEvent(fingerEvent(SDL_FINGERUP, 500, 0.066f, 0.98f));
    EXPECT_EQ(joined(delegate.journal), "A+ A- B+ B- B!");

    // With no finger down the mouse is a finger of its own.
    mouse.button.which = 0;
    app.handleEvent(mouse);
    mouse.type = SDL_MOUSEBUTTONUP;
    app.handleEvent(mouse);
    EXPECT_EQ(joined(delegate.journal), "A+ A- B+ B- B! B+ B- B!");
}
