#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/widgets/MenuItem.h"
#include "engine/core/Scene.h"
#include "progress/DataManager.h"
#include "support/SaveSandbox.h"
#include "support/StageTotals.h"
#include "tests/sound/RecordingSoundOutput.h"

namespace menutest {

// Each test acts as a new start of the game: an empty save store of its own
// under the temp folder, a fresh DataManager and director at the design size,
// and a recorder in place of the audio player. Touches go in through the
// director's entry points, as from the platform loop.
class MenuTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Director::purgeDirector();
        director().setDesignResolutionSize(2272, 1280);
        srand48(1);
    }
    void TearDown() override {
        eng::Director::purgeDirector();
        eng::FileUtils::getInstance().resetSearchPaths();
    }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static DataManager& data() { return DataManager::getInstance(); }
    int clicks() const { return sound.output.clicks(); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) director().stepFrame(kFrame);
    }
    static void seconds(float s) { frames(static_cast<int>(std::ceil(s / kFrame))); }

    // The first child of `scene` of type T, or null.
    template <typename T>
    static T* layerOf(eng::Node* scene) {
        if (!scene) return nullptr;
        for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        }
        return nullptr;
    }
    template <typename T>
    static T* runningLayer() {
        return layerOf<T>(director().getRunningScene());
    }
    // Runs `scene` as the first scene and hands back its layer of type T.
    template <typename T>
    static T* show(const eng::RefPtr<eng::Scene>& scene) {
        director().runWithScene(scene);
        return layerOf<T>(scene.get());
    }
    // Steps until a pending cross-fade has handed over (at most `limit` seconds).
    static void finishSceneChange(float limit = 3.0f) {
        for (int i = 0; i < static_cast<int>(limit / kFrame) && director().isInTransition(); ++i) frames(1);
    }

    // Steps until the running scene is another one (at most `limit` seconds)
    // and hands back the new one, or null.
    static eng::Scene* nextScene(float limit = 3.0f) {
        eng::Scene* before = director().getRunningScene();
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            frames(1);
            if (director().getRunningScene() != before) return director().getRunningScene();
        }
        return nullptr;
    }

    static eng::Vec2 centreOf(eng::Node& node) {
        const eng::Size& size = node.getContentSize();
        return node.convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    static void tap(eng::Node& node, int id = 1) { tapAt(centreOf(node), id); }
    static void tapAt(eng::Vec2 at, int id = 1) {
        director().handleTouchBegan(id, at);
        director().handleTouchEnded(id, at);
    }

    static void setTotals(int clears, int trophies, int gems, int medals) {
        testsupport::setStageTotals(data(), clears, trophies, gems, medals);
    }
    // A store read back from disk, as the next start would see it.
    eng::KeyValueStore storeOnDisk() const { return eng::KeyValueStore(save_.storeFile()); }

    // Writes a small playable stage map under `name` where the game looks
    // for maps: a floor, a start on the left and an exit on the right.
    void provideStageMap(const std::string& name) {
        provideStageFile(name, R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="12" height="4" tilewidth="128" tileheight="128" infinite="0" nextlayerid="3" nextobjectid="3">
 <tileset firstgid="1" name="blocks" tilewidth="128" tileheight="128" tilecount="1" columns="1">
  <image source="whitepixel.png" width="128" height="128"/>
 </tileset>
 <layer id="1" name="Platforms Layer" width="12" height="4">
  <data encoding="csv">
0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,0,0,0,0,
1,1,1,1,1,1,1,1,1,1,1,1
</data>
 </layer>
 <objectgroup id="2" name="Spawn Point Layer">
  <object id="1" name="StartPoint" x="192" y="300"><point/></object>
  <object id="2" name="EndPoint" x="1300" y="300"><point/></object>
 </objectgroup>
</map>
)");
    }
    // Writes `text` under `name` where the game looks for maps first.
    void provideStageFile(const std::string& name, const std::string& text) {
        const std::filesystem::path maps = save_.folder() / "maps";
        std::filesystem::create_directories(maps);
        std::ofstream(maps / name) << text;
        const std::vector<std::string>& paths = eng::FileUtils::getInstance().searchPaths();
        if (paths.empty() || paths.front() != maps.string()) {
            eng::FileUtils::getInstance().addSearchPath(maps.string(), true);
        }
    }

    RecordedSound sound;

private:
    // Last, so it is made after the recorder and goes before it.
    testsupport::SaveSandbox save_{"menus"};
};

} // namespace menutest
