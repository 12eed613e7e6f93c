/*
 * Starts the headless game under different asset search paths and checks that it refuses when
 * pictures are missing, or plays a short replay to its clear when they are found. The search paths
 * belong to a process-wide singleton, so each case keeps the same order: reset the paths, arrange
 * its own, then build the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "HeadlessGame.h"
#include "ReplayRunner.h"
#include "engine/platform/FileUtils.h"
#include "support/TempFolder.h"

namespace {

// Where the assets are looked for, set up before the tools' game starts.
struct ImageCase {
    const char* what;
    // Called before the game is built, so the paths it sets are the ones the game starts with;
    // doing nothing leaves the default ones.
    std::function<void(const testsupport::TempFolder& folder)> arrange;
    bool refused;
    // Named in the refusal, or not.
    const char* named;
    const char* notNamed;
};

} // namespace

// Without the generated pictures a stage builds with boxes of size zero; the
// tools must say so instead of reporting a run.
TEST(HeadlessGame, RefusesToRunWithoutTheGamesImages) {
    const ImageCase cases[] = {
        {"no asset folder at all",
         [](const testsupport::TempFolder& folder) {
             eng::FileUtils::getInstance().setSearchPaths({folder.path().string()});
         },
         true, "player4.png", nullptr},
        {"only the player's picture",
         [](const testsupport::TempFolder& folder) {
             // Looked up while the default paths still hold, as the folder that replaces them
             // below is only the copy's target.
             const std::string player = eng::FileUtils::getInstance().fullPathForFilename("player4.png");
             ASSERT_FALSE(player.empty()) << "the build's assets are needed for this test";
             std::filesystem::copy_file(player, folder.path() / "player4.png");
             eng::FileUtils::getInstance().setSearchPaths({folder.path().string()});
         },
         true, "gem.png", "player4.png"},
        {"the build's generated assets", [](const testsupport::TempFolder&) {}, false, nullptr, nullptr},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the game, so it is destroyed after it.
        const testsupport::TempFolder folder("stagetools");
        eng::FileUtils::getInstance().resetSearchPaths();
        c.arrange(folder);
        stagetools::HeadlessGame game(QR_TEST_DATA, false);
        EXPECT_EQ(!game.ok(), c.refused) << game.error();
        if (c.named) {
            EXPECT_NE(game.error().find(c.named), std::string::npos) << game.error();
        }
        if (c.notNamed) {
            EXPECT_EQ(game.error().find(c.notNamed), std::string::npos) << game.error();
        }
        if (c.refused) {
            EXPECT_NE(game.error().find("--target assets"), std::string::npos) << game.error();
        } else {
            // An accepted game must also play: right is held from frame 0 and the run has to reach
            // the clear.
            std::string error;
            const std::optional<stagetools::Replay> replay =
                stagetools::Replay::parse("map flat.tmx\nset normal\nchar 0\n0 press right\n", "test", &error);
            ASSERT_TRUE(replay) << error;
            const std::optional<stagetools::ReplayRunner::Result> result = stagetools::ReplayRunner().run(*replay, &error);
            ASSERT_TRUE(result) << error;
            EXPECT_TRUE(result->cleared) << result->line();
        }
    }
    // Keeps later tests in this process from inheriting a case's folder.
    eng::FileUtils::getInstance().resetSearchPaths();
}
