// The assets the build generates: every name the game can ask for must
// resolve (strict mode records any miss) and decode, and the sizes the physics
// and the screen layout depend on must hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Font.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kCharacters = 50;
constexpr int kTutorialPictures = 10;
// The stage tile size, shared with the maps (docs/assets.md).
constexpr int kTileSize = 128;

std::string formatted(const char* pattern, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

std::vector<std::string> imageNames() {
    std::vector<std::string> names = {
        "player4.png", "player-head-glow.png", "player-body-glow.png", "player-arm-glow.png",
        "player-leg-glow.png", "sparkle-bubble.png", "sparkle-scross.png", "sparkle-ncross.png",
        "sparkle-star.png", "sparkle-heart.png", "sparkle-lines.png", "rainbow-glow.png", "trail-glow.png",
        "spike-body.png", "rover-body.png", "spinner-body.png", "stomper-body.png", "spike-eye-red.png",
        "spike-eye.png", "spike-glow.png", "rover-leg.png", "gem.png", "gem-glow.png", "trophy-color.png",
        "portal.png", "portal-glow.png", "explosion-ring.png", "explosion-flash.png", "explosion-ball.png",
        "btnExit.png", "btnLeft.png", "whitepixel.png", "stage-select-border.png", "stage-select-block.png",
        "stage-select-badge-clear.png", "stage-select-badge-gem.png", "stage-select-badge-trophy.png",
        "stage-select-badge-time.png", "small-message-bg.png", "char-selector.png", "bg-gradient.png",
        "overlay.png", "bg-1a.png", "bg-1b.png", "pop-bg.png", "btn-ok.png", "btn-cancel.png", "tiles.png",
        "icon.png", "spark.png", "hud-plate.png", "padlock.png",
    };
    for (int world = 1; world <= 6; ++world) names.push_back(formatted("tiles-w%d.png", world));
    for (int c = 0; c < kCharacters; ++c) {
        for (const char* part : {"head", "body", "uarm", "larm", "uleg", "lleg"}) {
            names.push_back(std::to_string(c) + "-player-" + part + ".png");
        }
    }
    for (int key = 1; key <= 4; ++key) names.push_back(formatted("exitkey-%d.png", key));
    for (int n = 1; n <= kTutorialPictures; ++n) names.push_back(formatted("tut%d.png", n));
    return names;
}

const std::vector<std::string> kEffects = {"step-0.mp3", "step-1.mp3", "die-0.mp3", "spawn-0.mp3",
                                           "bling1b.mp3", "hinnng.mp3"};

class GeneratedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.resetSearchPaths();
        files.clearMissingAssets();
        files.setStrictMode(true);
    }
    void TearDown() override {
        eng::FileUtils::getInstance().setStrictMode(false);
        eng::TextureCache::getInstance().removeAllTextures();
    }

    static eng::Size sizeOf(const std::string& name) {
        eng::RefPtr<eng::Texture> texture = eng::TextureCache::getInstance().addImage(name);
        if (!texture || texture->isPlaceholder()) return {};
        return texture->getContentSize();
    }

    static void expectNothingMissing() {
        const eng::FileUtils& files = eng::FileUtils::getInstance();
        for (const std::string& name : files.missingAssets()) ADD_FAILURE() << "missing asset " << name;
    }
};

TEST_F(GeneratedAssetsTest, EveryImageTheGameNamesIsThereAndDecodes) {
    for (const std::string& name : imageNames()) {
        eng::RefPtr<eng::Texture> texture = eng::TextureCache::getInstance().addImage(name);
        ASSERT_TRUE(texture) << name;
        EXPECT_FALSE(texture->isPlaceholder()) << name << " did not load";
        // With no renderer the cache knows the size only; decode it here.
        EXPECT_TRUE(texture->ensurePixels()) << name << " does not decode";
        EXPECT_FALSE(texture->isPlaceholder()) << name << " does not decode";
    }
    expectNothingMissing();
}

// The collision box is half the hit-box image's width and its full height; the
// tile collision only looks at the tiles next to the box's centre tile.
TEST_F(GeneratedAssetsTest, CollisionBoxFitsInsideOneTile) {
    const eng::Size hitBox = sizeOf("player4.png");
    ASSERT_GT(hitBox.width, 0.0f);
    EXPECT_LE(hitBox.width / 2.0f, kTileSize);
    EXPECT_LT(hitBox.height, kTileSize) << "a box as tall as a tile could not pass a one-tile gap";
    // Every tile set: 8 columns and 7 rows of tiles, with a 1-pixel margin and
    // 2-pixel spacing, so a map can switch its set by the image name alone.
    std::vector<std::string> sets = {"tiles.png"};
    for (int world = 1; world <= 6; ++world) sets.push_back(formatted("tiles-w%d.png", world));
    for (const std::string& set : sets) {
        const eng::Size tiles = sizeOf(set);
        EXPECT_EQ(tiles.width, 2 + 8 * kTileSize + 7 * 2) << set;
        EXPECT_EQ(tiles.height, 2 + 7 * kTileSize + 6 * 2) << set;
    }
}

// Maps that name no world's set read "tiles.png": it is world 1's set, and
// every world's set is its own picture.
TEST_F(GeneratedAssetsTest, ThePlainTileSetIsWorldOnesAndEachWorldHasItsOwn) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::vector<std::uint8_t> plain = files.getDataFromFile("tiles.png");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(files.getDataFromFile("tiles-w1.png"), plain);
    for (int world = 2; world <= 6; ++world) {
        const std::vector<std::uint8_t> own = files.getDataFromFile(formatted("tiles-w%d.png", world));
        EXPECT_FALSE(own.empty()) << world;
        EXPECT_NE(own, plain) << world;
    }
}

// Every character's parts have the same sizes, and hung by the game's joints
// (root 20 above the centre at scale 1.2, legs from the torso's bottom with
// anchor 0.827 and the knee 4.5 up) the soles of the resting figure land on
// the bottom of the collision box.
TEST_F(GeneratedAssetsTest, FigurePartsStandOnTheBottomOfTheCollisionBox) {
    const char* parts[] = {"head", "body", "uarm", "larm", "uleg", "lleg"};
    for (const char* part : parts) {
        const eng::Size first = sizeOf(std::string("0-player-") + part + ".png");
        for (int c = 1; c < kCharacters; ++c) {
            EXPECT_EQ(sizeOf(std::to_string(c) + "-player-" + part + ".png"), first) << c << " " << part;
        }
    }
    const float torsoHeight = sizeOf("0-player-body.png").height;
    const float upperLeg = sizeOf("0-player-uleg.png").height;
    const float lowerLeg = sizeOf("0-player-lleg.png").height;
    const float soles = 20.0f - 1.2f * (torsoHeight / 2.0f + 0.827f * upperLeg - 4.5f + 0.827f * lowerLeg);
    const float boxBottom = -sizeOf("player4.png").height / 2.0f;
    EXPECT_NEAR(soles, boxBottom, 1.5f);
}

// Pictures the game stretches or centres on the screen, and their needed sizes.
TEST_F(GeneratedAssetsTest, ScreenPicturesHaveTheSizesTheLayoutNeeds) {
    const struct {
        const char* name;
        float width;
        float height;
    } cases[] = {
        {"whitepixel.png", 1, 1},         // scaled to any rectangle
        {"bg-gradient.png", 1, 1280},     // stretched across the screen's width
        {"overlay.png", 2272, 1280},      // drawn over the whole screen (stored small)
        {"stage-select-border.png", 2272, 1280},
        {"icon.png", 256, 256},
    };
    for (const auto& c : cases) EXPECT_EQ(sizeOf(c.name), eng::Size(c.width, c.height)) << c.name;
}

TEST_F(GeneratedAssetsTest, FontsOpenAndTheirLicencesAreBesideThem) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    for (const char* name : {"Cadenza.ttf", "BLACKOUT.TTF"}) {
        const std::string path = files.fullPathForFilename(name);
        ASSERT_FALSE(path.empty()) << name;
        eng::RefPtr<eng::Font> font = eng::RefPtr<eng::Font>::make();
        EXPECT_TRUE(font->init(path, 64.0f)) << name;
    }
    EXPECT_TRUE(files.isFileExist("Cadenza-LICENSE.txt"));
    EXPECT_TRUE(files.isFileExist("BLACKOUT-LICENSE.txt"));
    expectNothingMissing();
}

// Sample frames at the end of an Ogg stream: the granule position of its last page.
std::int64_t oggFrames(const std::vector<std::uint8_t>& data) {
    for (std::size_t i = data.size() >= 27 ? data.size() - 27 : 0; i > 0; --i) {
        if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') {
            std::int64_t granule = 0;
            for (int b = 7; b >= 0; --b) granule = (granule << 8) | data[i + 6 + static_cast<std::size_t>(b)];
            return granule;
        }
    }
    return 0;
}

// The game names every sound ".mp3"; the files hold WAV (effects) and Ogg
// (music), which the mixer recognises by their headers.
TEST_F(GeneratedAssetsTest, EffectsDecodeAndTheMusicRunsAMinute) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    ASSERT_TRUE(audio.init()) << "the dummy audio driver should open";
    for (const std::string& name : kEffects) {
        EXPECT_GE(audio.playEffect(name, false, 1.0f, 0.0f, 0.0f), 0) << name;
    }
    audio.stopAllEffects();
    audio.end();
    const std::vector<std::uint8_t> music = eng::FileUtils::getInstance().getDataFromFile("bgm-1.mp3");
    ASSERT_GT(music.size(), 4u);
    EXPECT_EQ(std::string(music.begin(), music.begin() + 4), "OggS");
    EXPECT_GE(oggFrames(music), 60 * 44100) << "the loop must run at least 60 s";
    expectNothingMissing();
}

// The mixer picks a music decoder by the file's extension unless it is handed
// the opened file, so "bgm-1.mp3" (Ogg data) plays only when the engine loads
// music from its content.
TEST_F(GeneratedAssetsTest, MusicPlaysUnderItsMp3Name) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    ASSERT_TRUE(audio.init()) << "the dummy audio driver should open";
    audio.playBackgroundMusic("bgm-1.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.end();
}

} // namespace
