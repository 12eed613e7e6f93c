#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "progress/DataManager.h"
#include "sound/SoundManager.h"
#include "sound/SoundOutput.h"

namespace playertest {

constexpr float kStep = 0.0167f;

// The hit box and part sizes the fixtures use: chosen apart from the game's
// art, so the tests see the sizes come from the images.
constexpr int kHitBoxWidth = 80;
constexpr int kHitBoxHeight = 120;
constexpr eng::Size kBody(24, 26);
constexpr eng::Size kUpperArm(9, 19);
constexpr eng::Size kUpperLeg(11, 31);

// Writes down every effect SoundManager is asked to play.
class EffectLog final : public SoundOutput {
public:
    struct Effect {
        std::string file;
        float pitch;
    };

    void playEffect(const std::string& file, bool, float pitch, float, float) override {
        effects.push_back({file, pitch});
    }
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return false; }

    // SFX_JUMP is the only effect at pitch 0.75.
    int jumps() const { return countPitch(0.75f); }
    int footsteps() const { return countPitch(1.2f) + countPitch(1.7f); }
    int countPitch(float pitch) const {
        int count = 0;
        for (const Effect& effect : effects) {
            count += std::abs(effect.pitch - pitch) < 1e-4f ? 1 : 0;
        }
        return count;
    }

    std::vector<Effect> effects;
};

// A folder of small images standing in for the art, made once per program.
class FixtureImages final {
public:
    static const std::string& folder() {
        static FixtureImages images;
        return images.path_;
    }
    ~FixtureImages() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    FixtureImages() {
        path_ = (std::filesystem::temp_directory_path() / ("quillrun-player-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path_);
        write("player4.png", kHitBoxWidth, kHitBoxHeight);
        for (int character : {0, 1, 3, 5, 9, 26, 27}) {
            writeParts(character);
        }
        for (const char* glow : {"player-head-glow.png", "player-body-glow.png", "player-arm-glow.png",
                                 "player-leg-glow.png", "trail-glow.png", "rainbow-glow.png",
                                 "sparkle-star.png", "sparkle-scross.png"}) {
            write(glow, 8, 8);
        }
        write("whitepixel.png", 1, 1);
    }

    void writeParts(int character) {
        const std::string prefix = std::to_string(character) + "-player-";
        write(prefix + "head.png", 44, 46);
        write(prefix + "body.png", static_cast<int>(kBody.width), static_cast<int>(kBody.height));
        write(prefix + "uarm.png", static_cast<int>(kUpperArm.width), static_cast<int>(kUpperArm.height));
        write(prefix + "larm.png", 9, 19);
        write(prefix + "uleg.png", static_cast<int>(kUpperLeg.width), static_cast<int>(kUpperLeg.height));
        write(prefix + "lleg.png", 21, 35);
    }

    void write(const std::string& name, int w, int h) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 200, 200, 200, 255));
        const std::string file = path_ + "/" + name;
        if (IMG_SavePNG(image, file.c_str()) != 0) {
            ADD_FAILURE() << "cannot write " << file << ": " << IMG_GetError();
        }
        SDL_FreeSurface(image);
    }

    std::string path_;
};

// A body and the figure that shows it, paired as the stage pairs them: after
// each operation on the body and each frame the figure shows the body and
// what its events say, and the events are cleared.
struct ShownBody {
    explicit ShownBody(Player& shownBy) : figure(shownBy) { body.placeAt(figure.getPosition()); }

    // One operation on the body (a control, a contact), then shown.
    template <typename Operation>
    void act(Operation operation) {
        operation(body);
        show(false, 0.0f);
    }

    // A motion step of `dt` that the stage commits as it was proposed.
    void step(float dt = kStep) {
        body.advance(dt, true);
        body.position = body.desiredPosition;
        show(true, dt);
    }

    // Frames in which the body does not step (no tiles, no play): the wall
    // releases count and the figure's actions run.
    void frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) {
            body.advanceClock(dt);
            show(false, 0.0f);
            eng::Director::getInstance().stepFrame(dt);
        }
    }

    void show(bool stepped, float dt) {
        figure.showBody(body, body.events, stepped, dt);
        body.events = {};
    }

    Player& figure;
    PlayerBody body;
};

// A fresh director running an empty scene, fresh settings (effects on, sound
// on), the fixture images in front of the art and a recorder for sounds.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::purgeDirector();
        eng::Director::getInstance().setDesignResolutionSize(2272.0f, 1280.0f);
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        DataManager::resetForTesting();
        DataManager::getInstance().lowEfx = 0;
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().addSearchPath(FixtureImages::folder(), true);
        SoundManager::getInstance().setOutputForTesting(&sounds);
        eng::LogSink::clear();
        srand48(7);
    }

    void TearDown() override {
        SoundManager::getInstance().setOutputForTesting(nullptr);
        scene.reset();
        eng::Director::purgeDirector();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().resetSearchPaths();
        DataManager::resetForTesting();
    }

    // A player on stage, as the stage scene adds it.
    eng::RefPtr<Player> makePlayer(int character = 1, bool hasCape = false,
                                   eng::Color3B capeColor = eng::Color3B(200, 30, 40)) {
        eng::RefPtr<Player> player = eng::create<Player>(character, hasCape, capeColor);
        EXPECT_TRUE(player);
        scene->addChild(player, 2);
        return player;
    }

    static void runFrames(int frames, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance().stepFrame(dt);
        }
    }

    // Children of the scene at one z-order: puffs sit at 1, sparkles at 9.
    int childrenAtZ(int z) {
        int count = 0;
        for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
            count += child->getLocalZOrder() == z ? 1 : 0;
        }
        return count;
    }

    eng::RefPtr<eng::Scene> scene;
    EffectLog sounds;
};

} // namespace playertest
