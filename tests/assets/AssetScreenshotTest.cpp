// Pictures of the generated assets as the game itself draws them, written to
// asset-screens/ in the test's working folder for a reviewer: a stage with
// every hazard kind, the pickups and the exit, and all fifty characters hung
// on their joints. They are not compared with anything; the test checks that
// the stage loaded every object and that each picture was written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "progress/DataManager.h"
#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "stage/GameScene.h"
#include "support/ReviewScreens.h"
#include "support/SaveSandbox.h"

namespace {

// Fixed step for the director, so a picture's moment depends on a count of frames and not on the
// machine's speed.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTile = 128;

// The showcase stage, top row first: '#' floor slabs, 'W' wall panels.
const std::vector<std::string> kRows = {
    "W..................W", "W..................W", "W.........###......W", "W..................W",
    "W....##......WWW...W", "W.............W.....", "##............W.....", "###.....####..W.....",
    "######..############", "####################",
};

// Cells outside the map count as open, so tiles on the map's edge are drawn with an open side
// there.
bool solid(int col, int row) {
    if (row < 0 || row >= static_cast<int>(kRows.size()) || col < 0 || col >= static_cast<int>(kRows[0].size())) {
        return false;
    }
    return kRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != '.';
}

// The tile id by the rule map authors follow (docs/assets.md): family + open sides.
int tileFor(int col, int row) {
    if (!solid(col, row)) return 0;
    // One bit for each open side: 1 above, 2 right, 4 below, 8 left. Slabs and panels both count
    // as solid, so no edge is drawn where they meet.
    int mask = 0;
    if (!solid(col, row - 1)) mask |= 1;
    if (!solid(col + 1, row)) mask |= 2;
    if (!solid(col, row + 1)) mask |= 4;
    if (!solid(col - 1, row)) mask |= 8;
    // Slabs take ids 1 to 16 and panels 17 to 32, with 0 left for empty cells. The panel in the
    // top left corner is open above, right and left: 1 + 2 + 8 = 11, so its id is 28.
    return (kRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == 'W' ? 17 : 1) + mask;
}

struct Object {
    std::string name;
    double col; // in tiles from the left
    double y;   // in units down from the map's top, as TMX stores it
    std::string properties;
};

// Builds the whole TMX text in memory from kRows and the object groups below. Only the image name
// varies, so the same layout can be shown in any tile set of the same grid.
std::string showcaseMap(const std::string& tileImage = "tiles.png") {
    const int width = static_cast<int>(kRows[0].size());
    const int height = static_cast<int>(kRows.size());
    const double floor = 8.0 * kTile; // the top of row 8
    // The stage looks objects up by these group names, and moving hazards have their start and
    // end, or body and centre, in paired groups. Changing what is listed here also means changing
    // the counts the first test expects.
    const std::vector<std::pair<std::string, std::vector<Object>>> groups = {
        {"Spawn Point Layer", {{"StartPoint", 9.5, 7.0 * kTile - 56, ""}, {"EndPoint", 17.5, floor - 115, ""}}},
        {"Tutorial Pieces", {{"", 4.8, 2.4 * kTile, ""}}},
        {"Gem Layer",
         {{"", 6.5, 5.5 * kTile, ""}, {"", 7.5, 4.9 * kTile, ""}, {"", 8.5, 5.5 * kTile, ""},
          {"", 10.5, 1.9 * kTile, ""}, {"", 11.5, 1.9 * kTile, ""}, {"T", 14.5, 3.3 * kTile, ""}}},
        {"ExitKey Layer",
         {{"", 1.5, 4.0 * kTile, ""}, {"", 9.5, 5.4 * kTile, ""}, {"", 12.5, 1.8 * kTile, ""},
          {"", 16.2, 6.0 * kTile, ""}}},
        {"Spikes Layer", {{"", 6.0, 7.0 * kTile + 8, ""}}},
        {"Shooter Layer", {{"", 1.3, 2.5 * kTile, "<property name=\"MoveSpeed\" value=\"0.6\"/>"}}},
        {"Shooter End Points", {{"", 8.6, 2.5 * kTile, ""}}},
        {"Rover Start Points", {{"", 11.2, floor - 50, ""}}},
        {"Rover End Points", {{"", 13.0, floor - 50, ""}}},
        {"Spinner Layer", {{"", 7.6, 3.0 * kTile, ""}}},
        {"Spinner Centers", {{"", 8.2, 3.0 * kTile, ""}}},
        {"Stomper Start Points", {{"", 15.5, 5.4 * kTile, ""}}},
        {"Stomper End Points", {{"", 15.5, 7.4 * kTile, ""}}},
    };
    // The tile set numbers agree with each other: 8 columns of 128 with 7 gaps of 2 and a margin
    // of 1 on both sides make 1040 wide, and 7 rows make 910 high, 56 tiles in all.
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
        << "renderorder=\"right-down\" width=\"" << width << "\" height=\"" << height
        << "\" tilewidth=\"128\" tileheight=\"128\" infinite=\"0\">\n"
        << " <tileset firstgid=\"1\" name=\"neon\" tilewidth=\"128\" tileheight=\"128\" spacing=\"2\" margin=\"1\" "
        << "tilecount=\"56\" columns=\"8\">\n  <image source=\"" << tileImage
        << "\" width=\"1040\" height=\"910\"/>\n"
        << " </tileset>\n <layer name=\"Platforms Layer\" width=\"" << width << "\" height=\"" << height
        << "\">\n  <data encoding=\"csv\">\n";
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // A comma follows each cell except the very last, also across line ends: 200 cells,
            // 199 commas.
            out << tileFor(col, row) << ((row + 1 < height || col + 1 < width) ? "," : "");
        }
        out << "\n";
    }
    out << "  </data>\n </layer>\n";
    // Runs on through all groups, so an id is unique in the whole map and not just in its group.
    int id = 1;
    for (const auto& [name, objects] : groups) {
        out << " <objectgroup name=\"" << name << "\">\n";
        for (const Object& object : objects) {
            // Columns become map units here, while y is already in them: StartPoint at column 9.5
            // gets x 1216.
            out << "  <object id=\"" << id++ << "\" name=\"" << object.name << "\" x=\"" << object.col * kTile
                << "\" y=\"" << object.y << "\">";
            if (!object.properties.empty()) out << "<properties>" << object.properties << "</properties>";
            out << "<point/></object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

// Gives each test a fresh director, a sandboxed save folder and an offscreen picture writer. Tests
// start a scene, advance it with seconds and take pictures with shoot; time passes only through
// seconds.
class AssetScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the director left by an earlier test, so its scene and settings do not carry over;
        // the resolution is therefore set again afterwards.
        eng::Director::purgeDirector();
        director().setDesignResolutionSize(2272, 1280);
        // A fixed seed makes whatever draws from the drand48 family repeat from run to run.
        srand48(7);
        // Skipping returns from SetUp at once and the test body does not run, but TearDown still
        // does.
        if (!screens_.open("asset screens", eng::Size(2272, 1280), "asset-screens")) GTEST_SKIP() << "no headless video";
        DataManager::getInstance().loadData();
        // Set after loadData, so that loading cannot overwrite it.
        DataManager::getInstance().lowEfx = 0;
    }
    void TearDown() override {
        screens_.close();
        // Removes the sandbox folder from the search, so a later test does not find this one's
        // showcase.tmx.
        eng::FileUtils::getInstance().resetSearchPaths();
    }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static void seconds(float s) {
        // Part of a frame counts as a whole step: 1.6 s is 96 steps, 0.01 s is one and 0 s is
        // none.
        for (int i = 0; i < static_cast<int>(std::ceil(s / kFrame)); ++i) director().stepFrame(kFrame);
    }
    void shoot(const std::string& name) { screens_.shoot(name); }

    // Runs the showcase stage drawn with `tileImage` in world `world` (1..6)
    // and hands back the stage once the spawn burst is over.
    GameScene* playShowcase(const std::string& tileImage, int world) {
        // The temporary stream closes at the end of this statement, so the map is complete on disk
        // before the scene reads it. A repeated call overwrites the file.
        std::ofstream(save_.folder() / "showcase.tmx") << showcaseMap(tileImage);
        eng::FileUtils::getInstance().addSearchPath(save_.folder().string(), true);
        DataManager& data = DataManager::getInstance();
        data.currentMapFile = "showcase.tmx";
        // `world` counts from 1 as in the tile set names, DataManager from 0.
        data.currentWorld = world - 1;
        data.currentStage = 0;
        data.selectedChar = 21;
        director().runWithScene(GameScene::createScene());
        seconds(1.6f);
        // Null if the scene's first child is not a GameScene, so callers check it before use. The
        // director's running scene keeps the stage alive; the pointer is no longer good once
        // another scene replaces it.
        return dynamic_cast<GameScene*>(director().getRunningScene()->getChildren().front().get());
    }

    testsupport::SaveSandbox save_{"assets"};
    testsupport::ReviewScreens screens_;
};

TEST_F(AssetScreenshotTest, StageWithEveryHazardKindThePickupsAndTheExit) {
    std::ofstream(save_.folder() / "showcase.tmx") << showcaseMap();
    eng::FileUtils::getInstance().addSearchPath(save_.folder().string(), true);
    DataManager& data = DataManager::getInstance();
    data.currentMapFile = "showcase.tmx";
    // Zero-based, so this is the fourth world, though the map keeps the default tiles.png.
    data.currentWorld = 3;
    data.currentStage = 0;
    data.selectedChar = 21;
    director().runWithScene(GameScene::createScene());
    seconds(1.6f); // past the spawn burst
    auto* stage = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren().front().get());
    ASSERT_NE(stage, nullptr);
    // The gem group holds six objects, but the one named "T" is not among the five expected here.
    EXPECT_EQ(stage->gemTotal, 5);
    EXPECT_EQ(stage->exitKeys.size(), 4u);
    EXPECT_EQ(stage->hazardsOf<Spike>().size(), 1u);
    EXPECT_EQ(stage->hazardsOf<Shooter>().size(), 1u);
    EXPECT_EQ(stage->hazardsOf<Rover>().size(), 1u);
    EXPECT_EQ(stage->hazardsOf<Spinner>().size(), 1u);
    EXPECT_EQ(stage->hazardsOf<Stomper>().size(), 1u);
    shoot("stage-showcase");
}

TEST_F(AssetScreenshotTest, EachWorldInItsOwnTileSet) {
    for (int world = 1; world <= 6; ++world) {
        const std::string tiles = "tiles-w" + std::to_string(world) + ".png";
        // Stops at the first world whose stage is not there, as the pictures after it would show
        // nothing useful.
        ASSERT_NE(playShowcase(tiles, world), nullptr) << tiles;
        shoot("stage-world-" + std::to_string(world));
    }
}

// The death burst as the eye sees it: the first frames, the shake, the
// spread of the balls and their fading.
TEST_F(AssetScreenshotTest, ADeathFrameByFrame) {
    GameScene* stage = playShowcase("tiles-w1.png", 1);
    ASSERT_NE(stage, nullptr);
    stage->startGame();
    stage->gameOver();
    // Checked with no frame stepped since gameOver, so the flag has to be set by the calls
    // themselves.
    ASSERT_TRUE(stage->dead);
    const float moments[] = {0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.45f, 0.65f, 0.9f};
    float now = 0.0f;
    for (const float at : moments) {
        // Moments are measured from the death, so only the difference is stepped. The first is 0
        // and steps nothing, which shows the burst before any time has passed.
        seconds(at - now);
        now = at;
        char name[32];
        // Padded to three digits so the files sort by time: 0.05 s becomes death-050-ms.
        std::snprintf(name, sizeof name, "death-%03d-ms", static_cast<int>(std::lround(at * 1000)));
        shoot(name);
    }
}

TEST_F(AssetScreenshotTest, AClearPanelWithEveryBadgeEarned) {
    GameScene* stage = playShowcase("tiles-w1.png", 1);
    ASSERT_NE(stage, nullptr);
    // The results are put in by hand and the panel opened directly, so the stage need not be
    // played to its exit.
    stage->elapsedTime = 9.87f;
    stage->gemsCollected = stage->gemTotal;
    stage->showStageClearLayer(true, true, true);
    seconds(2.25f); // the badges are in, their bursts flying
    shoot("clear-panel-bursts");
    // Adds to the time already stepped: the second picture is 3.5 s after the panel opened.
    seconds(1.25f);
    shoot("clear-panel-all-badges");
}

TEST_F(AssetScreenshotTest, AllFiftyCharactersOnTheirJoints) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(91, 152, 6, 255), 2272, 1280));
    const DataManager& data = DataManager::getInstance();
    for (int i = 0; i < DataManager::kCharacterCount; ++i) {
        const CharacterData record = data.getCharData(i);
        eng::RefPtr<Player> figure = eng::create<Player>(i, record.hasCape, record.capeColor);
        ASSERT_TRUE(figure) << i;
        // Ten figures to a row, five rows. Figure 37 is in column 7 of row 3, at x 1640 and y 395.
        // A sixth row would be centred at y -75, below the picture, so more characters need a
        // tighter grid.
        figure->setPosition(eng::Vec2(226.0f + 202.0f * static_cast<float>(i % 10),
                                      1100.0f - 235.0f * static_cast<float>(i / 10)));
        figure->setScale(1.6f);
        scene->addChild(figure);
    }
    director().runWithScene(scene);
    seconds(0.5f);
    shoot("characters");
}

} // namespace
