/*
 * Checks that the window size is carried from one run to the next in a small text file. The first
 * tests use WindowSizeMemory alone, for the round trip and for input it must refuse; the last one
 * goes through whole Application runs that share one data directory. Each test works in a
 * temporary folder that is made before it and removed after it.
 */
#include "engine/platform/WindowSizeMemory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/core/Log.h"

using eng::WindowSizeMemory;
using Size = WindowSizeMemory::WindowSize;

namespace {

class WindowSizeMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("quillrun-window-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over from an aborted run could hold a saved size, and the check for a
        // first run without one would fail.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next load. Opening it replaces the earlier content.
    void writeFile(const std::string& text) { std::ofstream(folder / WindowSizeMemory::kFileName) << text; }

    std::filesystem::path folder;
};

SDL_Window* windowOf(eng::Application& app) { return app.video().window(); }

Size windowSizeOf(eng::Application& app) {
    Size size;
    SDL_GetWindowSize(windowOf(app), &size.width, &size.height);
    return size;
}

} // namespace

TEST_F(WindowSizeMemoryTest, ASavedSizeComesBackAndReplacesTheOldOne) {
    const WindowSizeMemory memory(folder.string());
    EXPECT_FALSE(memory.load().has_value()); // first run
    ASSERT_TRUE(memory.save(Size{1280, 720}));
    ASSERT_TRUE(memory.save(Size{1500, 900}));
    // Loads through a second object, so the size must come from the file and not from the state of
    // the one that saved it.
    EXPECT_EQ(WindowSizeMemory(folder.string()).load(), (Size{1500, 900}));
    EXPECT_FALSE(std::filesystem::exists(memory.filePath() + ".tmp"));
}

TEST_F(WindowSizeMemoryTest, ABadFileIsLoggedAndIgnoredAndImplausibleSizesAreNotKept) {
    eng::LogSink::setEchoToStderr(false);
    // In order: an empty file, a missing size, a missing height, another header number, trailing
    // text, words for numbers, a width that is too small, and a height beyond a 32-bit int.
    const char* bad[] = {"",
                         "quillrun-window 1\n",
                         "quillrun-window 1\n800\n",
                         "quillrun-window 2\n800 600\n",
                         "quillrun-window 1\n800 600 extra\n",
                         "quillrun-window 1\nwide tall\n",
                         "quillrun-window 1\n100 600\n",
                         "quillrun-window 1\n800 99999999999\n"};
    const WindowSizeMemory memory(folder.string());
    for (const char* text : bad) {
        writeFile(text);
        // Without this, the message logged for an earlier text would satisfy the check for the
        // next one.
        eng::LogSink::clear();
        EXPECT_FALSE(memory.load().has_value()) << text;
        EXPECT_TRUE(eng::LogSink::contains("window: ignoring " + memory.filePath() + ": not a window size")) << text;
    }
    EXPECT_FALSE(memory.save(Size{0, 0}));
    EXPECT_FALSE(memory.save(Size{800, 20000}));
    eng::LogSink::setEchoToStderr(true);
}

TEST_F(WindowSizeMemoryTest, TheWindowComesBackAtItsLastWindowedSize) {
    eng::KeyValueStore::setDataDirectory(folder.string());
    {
        // The block ends the run: the application is destroyed before the delegate it refers to,
        // and the file is read only after both are gone.
        inputtest::KeyJournalDelegate delegate;
        eng::Application app(delegate, inputtest::windowedOptions());
        app.setRemembersWindowSize(true); // the offscreen window counts as headless otherwise
        ASSERT_TRUE(app.start());
        app.handleEvent(inputtest::windowEvent(SDL_WINDOWEVENT_RESIZED, 1000, 600));
        // Fullscreen sizes are not the size to come back at.
        app.setFullscreen(true);
        // Would be remembered as 2272 x 1280 if fullscreen were not told apart; 1000 x 600 has to
        // survive.
        app.handleEvent(inputtest::windowEvent(SDL_WINDOWEVENT_RESIZED, 2272, 1280));
        app.setFullscreen(false);
    }
    EXPECT_EQ(WindowSizeMemory(folder.string()).load(), (Size{1000, 600}));
    {
        inputtest::KeyJournalDelegate delegate;
        eng::Application app(delegate, inputtest::windowedOptions());
        app.setRemembersWindowSize(true);
        ASSERT_TRUE(app.start());
        EXPECT_EQ(windowSizeOf(app), (Size{1000, 600}));
    }
    {
        // --window wins over the memory.
        inputtest::KeyJournalDelegate delegate;
        eng::CommandLine options;
        ASSERT_TRUE(options.parse({"--frames", "100000", "--window", "800x450"}));
        eng::Application app(delegate, options);
        app.setRemembersWindowSize(true);
        ASSERT_TRUE(app.start());
        EXPECT_EQ(windowSizeOf(app), (Size{800, 450}));
    }
    {
        // By default a headless run neither reads nor writes it.
        inputtest::KeyJournalDelegate delegate;
        eng::Application app(delegate, inputtest::headlessOptions());
        ASSERT_TRUE(app.start());
        EXPECT_EQ(windowSizeOf(app), (Size{2272, 1280}));
        // A size of its own, so that a write by the headless run would show in the last check.
        app.handleEvent(inputtest::windowEvent(SDL_WINDOWEVENT_RESIZED, 640, 360));
    }
    // Still the size from the first run: neither the 800 x 450 window nor the headless resize has
    // replaced it.
    EXPECT_EQ(WindowSizeMemory(folder.string()).load(), (Size{1000, 600}));
}
