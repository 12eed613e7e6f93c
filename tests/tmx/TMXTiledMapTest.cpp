/*
 * Loads TMX maps and checks them in two ways: by asking for layers, tiles, objects and properties,
 * and by drawing small maps and reading the pixels. The drawing fixture opens a headless video
 * device, writes a tileset image into a temporary folder and builds maps beside it from CSV text.
 * Its shoot method renders a node into an off-screen target and keeps both the pixels and the
 * number of draw calls, which the helpers and checks then read until the next shoot. Cells are
 * named by column and by row from the top, while pixels are addressed with y up, so the helpers
 * convert between them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/tmx/TMXTiledMap.h"
#include "engine/render/Texture.h"
#include "engine/platform/VideoDevice.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// File names are added with a leading slash, so the path must not need one at its end.
const std::string kDataDir = QR_TEST_DATA;

// Looks for the text anywhere within a line, so whatever else the line holds does not matter.
bool logHas(const std::string& part) {
    for (const std::string& line : LogSink::lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(TMXTiledMapTest, AnswersTheGamesQueries) {
    LogSink::clear();
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(kDataDir + "/objects.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(16, 16));
    // The size in tiles times the tile size: 4 x 16 = 64 and 3 x 16 = 48.
    EXPECT_EQ(map->getContentSize(), Size(64, 48));
    EXPECT_EQ(map->getProperties().at("music"), "forest.ogg");

    TMXLayer* platforms = map->getLayer("Platforms Layer");
    ASSERT_NE(platforms, nullptr);
    EXPECT_EQ(platforms->getLayerSize(), Size(4, 3));
    // Coordinates round down to a cell, so (0.9, 0.9) reads cell (0, 0). Simply cutting off the
    // fraction would also bring -0.5 into that cell and give 1 instead of 0. The points at 4 and 3
    // are one past the last column and row, and the last two values cannot be turned into an int
    // at all; each must read as no tile.
    const std::vector<std::pair<Vec2, std::uint32_t>> gids = {
        {{0, 0}, 1}, {{3, 0}, 2}, {{1, 1}, 3}, {{2, 1}, 2}, {{3, 2}, 4}, {{1, 0}, 0},
        {{0.9f, 0.9f}, 1}, {{-1, 0}, 0}, {{-0.5f, 0}, 0}, {{4, 0}, 0}, {{0, 3}, 0}, {{0, -1}, 0},
        {{NAN, 0}, 0}, {{1e30f, 1e30f}, 0},
    };
    for (const auto& [coord, gid] : gids) {
        EXPECT_EQ(platforms->getTileGIDAt(coord), gid) << coord.x << "," << coord.y;
    }
    // Row 1 from the top of a 3-row map of 16 px tiles: its box starts 16 px up.
    const TMXLayer::Tile tile = platforms->getTileAt(Vec2(1, 1));
    // The gid comes back without its flip bits, which are reported separately in flipFlags.
    EXPECT_EQ(tile.gid, 3u);
    EXPECT_EQ(tile.flipFlags, TmxTileLayer::kFlippedHorizontally);
    EXPECT_EQ(tile.bounds, Rect(16, 16, 16, 16));
    EXPECT_EQ(platforms->getTileAt(Vec2(9, 9)).gid, 0u);

    TMXLayer* decor = map->getLayer("Decor");
    ASSERT_NE(decor, nullptr);
    // A hidden layer is still found by name; only its visible flag is off.
    EXPECT_FALSE(decor->isVisible());
    EXPECT_EQ(decor->getOpacity(), 128);
    EXPECT_EQ(map->getLayer("LSlopes Layer"), nullptr);
    // The two tile layers are children of the map, while the object group below adds none.
    EXPECT_EQ(map->getChildren().size(), 2u);

    const TmxObjectGroup* spawn = map->getObjectGroup("Spawn Point Layer");
    ASSERT_NE(spawn, nullptr);
    // Object attributes are kept as text, so the number is compared as a string.
    EXPECT_EQ(spawn->objectNamed("StartPoint")->at("y"), "24");
    EXPECT_EQ(map->getObjectGroup("Gem Layer"), nullptr);
}

TEST(TMXTiledMapTest, UnreadableMapGivesNothingAndALogLine) {
    testsupport::TempFolder folder{"tmx"};
    // The map has 2 x 1 cells but the layer lists one value. The layer gives no size of its own,
    // so the expected count of 2 comes from the map.
    const std::string broken = folder.write(
        "broken.tmx", "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
                      "<layer name=\"L\"><data encoding=\"csv\">1</data></layer></map>");
    LogSink::clear();
    EXPECT_FALSE(TMXTiledMap::create("no_such_map.tmx"));
    EXPECT_TRUE(logHas("TMX: cannot load map no_such_map.tmx")) << LogSink::lines().size();
    EXPECT_FALSE(TMXTiledMap::create(broken));
    EXPECT_TRUE(logHas("TMX: cannot load map " + broken + ": layer \"L\": CSV tile data has 1 tiles, expected 2"));
}

TEST(TMXTiledMapTest, TilesetImageAwayFromTheMapIsFoundByNameInTheAssetFolders) {
    testsupport::TempFolder assets{"tmx"};
    // The content is no image, which is enough here because resolving a path only looks for the
    // file.
    const std::string image = assets.write("sheet-by-name.png", "not read here");
    FileUtils::getInstance().addSearchPath(std::filesystem::path(image).parent_path().string());
    // No file is written at this path; only its last part matches the one in the search folder.
    const std::string away = assets.file("maps/sheet-by-name.png");

    // The three outcomes in turn: an existing path is kept, a path that leads nowhere is cut to a
    // file name the search folders know, and one found in neither place comes back unchanged.
    EXPECT_EQ(TMXTiledMap::resolveTilesetImage(image), image);
    EXPECT_EQ(TMXTiledMap::resolveTilesetImage(away), "sheet-by-name.png");
    EXPECT_EQ(TMXTiledMap::resolveTilesetImage("/no/such/dir/nowhere.png"), "/no/such/dir/nowhere.png");
    // The search paths are shared with later tests. The checks above do not end the test on
    // failure, so this line is still reached.
    FileUtils::getInstance().resetSearchPaths();
}

// Gives 8 columns and 4 rows of 8-pixel tiles, the same size that makeMap writes into its maps.
constexpr Size kDesign(64, 32);
constexpr int kTile = 8;

// Draws maps into a design-size render target on the headless video stack
// and reads the pixels back.
class TMXTiledMapDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        VideoDevice::Options options;
        options.title = "tmx test";
        options.designSize = kDesign;
        options.headless = true;
        ASSERT_TRUE(video.open(options)) << "no headless video";
        renderer = video.renderer();
        target = renderer->createRenderTarget();
        ASSERT_TRUE(target);
        writeTilesetImage(folder.file("test-sheet.png"));
    }
    void TearDown() override {
        // The texture belongs to the device's renderer, so it is released before the device
        // closes.
        target.reset();
        video.close();
    }

    // Two 8 x 8 tiles side by side: tile 1 red on its left half and green on
    // its right half (so flips show), tile 2 blue.
    static void writeTilesetImage(const std::string& file) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2 * kTile, kTile, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(image, nullptr);
        const SDL_Rect left{0, 0, kTile / 2, kTile}, right{kTile / 2, 0, kTile / 2, kTile}, second{kTile, 0, kTile, kTile};
        SDL_FillRect(image, &left, SDL_MapRGBA(image->format, 255, 0, 0, 255));
        SDL_FillRect(image, &right, SDL_MapRGBA(image->format, 0, 255, 0, 255));
        SDL_FillRect(image, &second, SDL_MapRGBA(image->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(image, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(image);
    }

    // An 8 x 4 map of 8 px tiles over the whole design area, one layer per CSV text.
    RefPtr<TMXTiledMap> makeMap(const std::vector<std::string>& layersCsv) {
        // The first gid is 1, so in the CSV text 1 is the red and green tile, 2 the blue one and 0
        // an empty cell. The image is named without a folder and is found beside the map file.
        std::string xml = "<map orientation=\"orthogonal\" width=\"8\" height=\"4\" tilewidth=\"8\" tileheight=\"8\">"
                          "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"2\" "
                          "columns=\"2\"><image source=\"test-sheet.png\" width=\"16\" height=\"8\"/></tileset>";
        for (std::size_t i = 0; i < layersCsv.size(); ++i) {
            // Layers are named L0, L1 and so on in the order given, and tests look them up by
            // these names.
            xml += "<layer name=\"L" + std::to_string(i) + "\" width=\"8\" height=\"4\"><data encoding=\"csv\">" +
                   layersCsv[i] + "</data></layer>";
        }
        xml += "</map>";
        // The counter gives each map of a test a file of its own, starting at map0.tmx.
        return TMXTiledMap::create(folder.write("map" + std::to_string(maps++) + ".tmx", xml));
    }

    // Renders `node` on black and keeps the target's pixels.
    void shoot(Node& node) {
        renderer->pushTarget(target.get());
        renderer->clear(Color4B(0, 0, 0, 255));
        // The renderer's count runs on through the frame, so the start value is taken away to
        // leave only what this node sent.
        const int callsBefore = renderer->drawCallsThisFrame();
        node.visit(*renderer, AffineTransform::identity());
        // Sends what is still batched. This has to happen before the count is read and before the
        // target is popped, or the last batch would be missed in both.
        renderer->flush();
        drawCalls = renderer->drawCallsThisFrame() - callsBefore;
        renderer->popTarget();
        ASSERT_TRUE(Screenshot::readPixels(*renderer, target.get(), pixels, width, height));
    }

    // The pixel at design point (x, y), y up.
    Color4B at(int x, int y) const { return pixels[static_cast<std::size_t>((height - 1 - y) * width + x)]; }
    // What shows in the left and right halves of the cell (column, row from the top).
    std::string cellHalves(int column, int row) const {
        // Samples at mid-height, one pixel in from each side. For cell (1, 0) that is y = 32 - 4 =
        // 28 and x = 9 and 14, clear of the seam between the halves.
        const int y = static_cast<int>(kDesign.height) - row * kTile - kTile / 2;
        return colourName(at(column * kTile + 1, y)) + "|" + colourName(at(column * kTile + kTile - 2, y));
    }
    // The same idea turned on its side: for row 0, whose pixels run from y 24 to 31, it reads y =
    // 30 and y = 25.
    std::string cellTopBottom(int column, int row) const {
        const int x = column * kTile + kTile / 2;
        const int top = static_cast<int>(kDesign.height) - row * kTile - 2;
        return colourName(at(x, top)) + "/" + colourName(at(x, top - kTile + 3));
    }
    static std::string colourName(Color4B c) {
        if (c.r > 200 && c.g < 60 && c.b < 60) return "red";
        if (c.g > 200 && c.r < 60 && c.b < 60) return "green";
        if (c.b > 200 && c.r < 60 && c.g < 60) return "blue";
        if (c.r < 30 && c.g < 30 && c.b < 30) return "black";
        // A colour that fits no name is given as numbers, so a failed comparison shows what was
        // really drawn.
        return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    }

    testsupport::TempFolder folder{"tmx"};
    int maps = 0;
    VideoDevice video;
    Renderer* renderer = nullptr;
    RefPtr<Texture> target;
    std::vector<Color4B> pixels;
    int width = 0;
    int height = 0;
    int drawCalls = 0;
};

// In TMX the top bits of a gid hold the flips: 2147483649 is 2^31 + 1, tile 1 flipped
// horizontally, and 1610612737 is 2^30 + 2^29 + 1, tile 1 flipped vertically and diagonally.
TEST_F(TMXTiledMapDrawTest, DrawsTilesInTheirCellsWithFlipsInOneBatch) {
    // Row 0 (top): plain, flipped horizontally, flipped diagonally and vertically (a quarter turn
    // anticlockwise), tile 2. Row 3 (bottom): tile 2 in the corner cells.
    RefPtr<TMXTiledMap> map = makeMap({"1,2147483649,1610612737,2,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "2,0,0,0,0,0,0,2",
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,1,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0"});
    ASSERT_TRUE(map);
    shoot(*map);
    EXPECT_EQ(cellHalves(0, 0), "red|green");
    EXPECT_EQ(cellHalves(1, 0), "green|red");
    // The diagonal flip turns the red left half into the top half, and the vertical flip then
    // moves it to the bottom, which leaves green above red.
    EXPECT_EQ(cellTopBottom(2, 0), "green/red");
    EXPECT_EQ(cellHalves(3, 0), "blue|blue");
    EXPECT_EQ(cellHalves(4, 0), "black|black");
    EXPECT_EQ(cellHalves(0, 3), "blue|blue");
    EXPECT_EQ(cellHalves(7, 3), "blue|blue");
    // This tile is in the second layer, so it shows that both layers were drawn.
    EXPECT_EQ(cellHalves(5, 1), "red|green");
    // Both layers share the one tileset image: one batch.
    EXPECT_EQ(drawCalls, 1);
}

TEST_F(TMXTiledMapDrawTest, FollowsTheNodeAndItsOpacity) {
    RefPtr<TMXTiledMap> map = makeMap({"2,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0"});
    ASSERT_TRUE(map);
    // Moved right by two cells and down by one: the tile lands in cell (2, 1).
    map->setPosition(2.0f * kTile, -1.0f * kTile);
    shoot(*map);
    EXPECT_EQ(cellHalves(2, 1), "blue|blue");
    EXPECT_EQ(cellHalves(0, 0), "black|black");

    // Half a cell off the left edge: the visible half still shows.
    map->setPosition(-kTile / 2.0f, 0.0f);
    shoot(*map);
    // The tile now covers x from -4 to 4, so x = 1 lies in the half that still shows.
    EXPECT_EQ(colourName(at(1, static_cast<int>(kDesign.height) - 4)), "blue");

    map->getLayer("L0")->setOpacity(128);
    shoot(*map);
    const Color4B half = at(1, static_cast<int>(kDesign.height) - 4);
    // Blue of 255 at opacity 128 over black gives about 128; the tolerance of 3 allows for
    // rounding in the blend.
    EXPECT_NEAR(half.b, 128, 3);

    // Entirely outside the design area: nothing is sent.
    map->setPosition(-1000.0f, 0.0f);
    shoot(*map);
    EXPECT_EQ(drawCalls, 0);
}

// A camera or a map gone wrong moves the map by a number that is none: the
// layer draws nothing, and reads nothing outside its rows.
TEST_F(TMXTiledMapDrawTest, ANonFiniteTransformDrawsNothing) {
    RefPtr<TMXTiledMap> map = makeMap({"2,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,1"});
    ASSERT_TRUE(map);
    // The last value is finite but close to the top of float's range: as a scale it makes an
    // 8-pixel tile 8e38 wide, which overflows to infinity.
    const float bad[] = {NAN, INFINITY, -INFINITY, 1e38f};
    for (float x : bad) {
        // Tries the bad number in x alone, then in both directions.
        for (float y : {0.0f, x}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            map->setPosition(x, y);
            shoot(*map);
            EXPECT_EQ(drawCalls, 0);
        }
        // Position and scale are each put back to normal, so that every shot has a single cause
        // for drawing nothing.
        map->setPosition(0.0f, 0.0f);
        map->setScale(x);
        shoot(*map);
        EXPECT_EQ(drawCalls, 0);
        map->setScale(1.0f);
    }
}

TEST_F(TMXTiledMapDrawTest, MissingTilesetImageShowsThePlaceholder) {
    // SetUp has already written the image, so it has to go before the map is loaded.
    std::filesystem::remove(folder.file("test-sheet.png"));
    LogSink::clear();
    RefPtr<TMXTiledMap> map = makeMap({"1,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0,"
                                       "0,0,0,0,0,0,0,0"});
    ASSERT_TRUE(map);
    // A missing image does not stop the map from loading, but the log must name the file.
    EXPECT_TRUE(logHas("test-sheet.png"));
    shoot(*map);
    EXPECT_EQ(drawCalls, 1);
    // Accepts anything but black, so the look of the placeholder can change without breaking the
    // test.
    EXPECT_NE(cellHalves(0, 0), "black|black");
}

} // namespace
