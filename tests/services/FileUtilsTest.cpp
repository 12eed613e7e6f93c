/*
 * Exercises file lookup over an ordered list of search folders. The fixture builds two temporary
 * folders that share one map name and each hold a file of their own, so the content read back
 * tells which folder answered. Tests then change the list, the working folder or strict mode and
 * check the paths, contents, log lines and recorded misses. All of them use the one shared
 * FileUtils instance, so its paths, misses and mode are reset around each test.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::LogSink::setEchoToStderr(false);
        eng::LogSink::clear();
        files().clearMissingAssets();
        files().setStrictMode(false);
        std::filesystem::create_directories(first.path() / "maps");
        first.write("maps/w1s1.tmx", "first map");
        first.write("only-first.txt", "a");
        second.write("only-second.txt", "b");
        std::filesystem::create_directories(second.path() / "maps");
        second.write("maps/w1s1.tmx", "second map");
        // The second folder is given with a trailing slash and the first without, so both
        // spellings must join to a path with a single separator.
        files().setSearchPaths({first.path().string(), second.path().string() + "/"});
    }
    void TearDown() override {
        files().resetSearchPaths();
        files().clearMissingAssets();
        files().setStrictMode(false);
        eng::LogSink::setEchoToStderr(true);
    }
    static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }

    TempFolder first{"services"};
    TempFolder second{"services"};
};

TEST_F(FileUtilsTest, FirstSearchPathWins) {
    EXPECT_EQ(files().fullPathForFilename("maps/w1s1.tmx"), first.file("maps/w1s1.tmx"));
    EXPECT_EQ(files().fullPathForFilename("only-second.txt"), second.path().string() + "/only-second.txt");
    EXPECT_EQ(files().getStringFromFile("maps/w1s1.tmx"), "first map");

    // At the front the second folder's copy hides the first one's. Added at the back, as below, it
    // only supplies names the first folder lacks.
    files().addSearchPath(second.path().string(), /*front=*/true);
    EXPECT_EQ(files().getStringFromFile("maps/w1s1.tmx"), "second map");
    files().setSearchPaths({first.path().string()});
    files().addSearchPath(second.path().string());
    EXPECT_EQ(files().getStringFromFile("maps/w1s1.tmx"), "first map");
    EXPECT_EQ(files().getStringFromFile("only-second.txt"), "b");
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsGiven) {
    const std::string absolute = first.file("only-first.txt");
    // With no search folders left, the file can be found only through the absolute path itself.
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files().isFileExist(absolute));
    EXPECT_EQ(files().getStringFromFile(absolute), "a");
}

// A map draft saved next to the shell must not stand in for the game's own
// map of the same name; a path typed relative to the working folder that no
// search path has still opens.
TEST_F(FileUtilsTest, SearchPathsGoBeforeTheWorkingFolder) {
    TempFolder shell{"services"};
    std::filesystem::create_directories(shell.path() / "maps");
    shell.write("maps/w1s1.tmx", "draft in the working folder");
    shell.write("typed.txt", "typed");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(shell.path());
    const std::string found = files().getStringFromFile("maps/w1s1.tmx");
    const std::string typed = files().getStringFromFile("typed.txt");
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before `shell` is deleted at the end of the test.
    std::filesystem::current_path(before);
    EXPECT_EQ(found, "first map");
    EXPECT_EQ(typed, "typed");
    EXPECT_TRUE(eng::LogSink::lines().empty());
}

// Three different calls look up nowhere.png, then isFileExist asks about it, yet one line is
// logged. The name "maps" does exist in both folders, but as a directory, so it counts as a second
// missing name.
TEST_F(FileUtilsTest, MissingAssetIsLoggedOncePerName) {
    EXPECT_EQ(files().fullPathForFilename("nowhere.png"), "");
    EXPECT_EQ(files().getStringFromFile("nowhere.png"), "");
    EXPECT_TRUE(files().getDataFromFile("nowhere.png").empty());
    EXPECT_FALSE(files().isFileExist("nowhere.png"));
    EXPECT_EQ(files().fullPathForFilename("maps"), "") << "a folder is not an asset";
    EXPECT_EQ(eng::LogSink::count("assets: missing nowhere.png"), 1);
    EXPECT_EQ(eng::LogSink::count("assets: missing maps"), 1);
    EXPECT_EQ(eng::LogSink::lines().size(), 2u);
    EXPECT_FALSE(files().hadMissingAsset()) << "only strict mode records misses";
}

// Only lookups that need the file record a miss; isFileExist does not. gone-1.png is requested
// twice but listed once, and names stay in the order they were first missed.
TEST_F(FileUtilsTest, StrictModeRecordsMisses) {
    files().setStrictMode(true);
    EXPECT_TRUE(files().isFileExist("only-first.txt"));
    EXPECT_FALSE(files().isFileExist("probe.png")) << "asking is not a miss";
    EXPECT_FALSE(files().hadMissingAsset());
    files().fullPathForFilename("gone-1.png");
    files().getStringFromFile("gone-2.ttf");
    files().fullPathForFilename("gone-1.png");
    EXPECT_TRUE(files().hadMissingAsset());
    EXPECT_EQ(files().missingAssets(), (std::vector<std::string>{"gone-1.png", "gone-2.ttf"}));
    files().clearMissingAssets();
    EXPECT_FALSE(files().hadMissingAsset());
}

TEST_F(FileUtilsTest, DataKeepsEveryByte) {
    // The explicit length 6 is needed because the string starts with a zero byte and would
    // otherwise come out empty. The \r\n pair would reveal any text-mode translation.
    const std::string bytes("\x00\x01\xff\r\n\x00", 6);
    first.write("blob.bin", bytes);
    std::vector<std::uint8_t> data = files().getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, ExecutableDirectoryEndsWithSeparator) {
    const std::string dir = eng::FileUtils::executableDirectory();
    ASSERT_FALSE(dir.empty());
    // The trailing separator lets a file name be appended directly.
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

} // namespace
