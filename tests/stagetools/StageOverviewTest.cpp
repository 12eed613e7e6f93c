#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "StageOverview.h"

namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

// good.tmx is 10 x 5 tiles of 128 with every object inside, so the picture
// shows the map plus a tile of margin at a quarter scale: 384 x 224 pixels.
class StageOverviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        map_ = eng::TmxMap::loadFromFile(std::string(QR_TEST_DATA) + "/good.tmx", &error);
        ASSERT_TRUE(map_) << error;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

    // Draws the overview and reads one pixel back; (-1, -1, -1) when it fails.
    Pixel draw(bool nega, int x, int y, int* width = nullptr, int* height = nullptr) {
        stagetools::StageOverview::Options options;
        options.nega = nega;
        stagetools::StageOverview overview(*map_, options);
        overview.setPath({{1, 192, 200, true}, {2, 600, 300, false}});
        std::string error;
        EXPECT_TRUE(overview.writePng(file_.string(), &error)) << error;
        SDL_Surface* loaded = IMG_Load(file_.string().c_str());
        if (loaded == nullptr) return {-1, -1, -1};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (width) *width = rgba->w;
        if (height) *height = rgba->h;
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        const Pixel pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
        SDL_FreeSurface(rgba);
        return pixel;
    }

    static bool isSpawnGreen(Pixel p) { return p.r < 120 && p.g > 230 && p.b < 140; }

    std::optional<eng::TmxMap> map_;
    // One file per test process: ctest runs the tests of this fixture side by
    // side, and each one's tear-down removes its file.
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  ("quillrun-overview-test-" + std::to_string(getpid()) + ".png");
};

} // namespace

// StartPoint (192, 200) sits at pixel ((192 + 128) / 4, (768 - 200) / 4); EndPoint (1088, 200) at (304, 142).
TEST_F(StageOverviewTest, DrawsTheSpawnOfTheChosenDirectionWithMapYUp) {
    int width = 0;
    int height = 0;
    EXPECT_TRUE(isSpawnGreen(draw(false, 80, 142, &width, &height)));
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 224);
    EXPECT_FALSE(isSpawnGreen(draw(false, 304, 142)));
    EXPECT_TRUE(isSpawnGreen(draw(true, 304, 142)));
    EXPECT_FALSE(isSpawnGreen(draw(true, 80, 142)));
}

TEST_F(StageOverviewTest, AnUnwritableFileIsAnError) {
    stagetools::StageOverview overview(*map_, {});
    std::string error;
    EXPECT_FALSE(overview.writePng("no-such-folder/overview.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}
