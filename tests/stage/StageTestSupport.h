#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/DataManager.h"
#include "sound/RecordingSoundOutput.h"
#include "stage/GameScene.h"
#include "stage/SceneFactory.h"
#include "support/SaveSandbox.h"

namespace stagetest {

constexpr float kTile = 64.0f;

// A small stage map written as TMX text. Rows of the platforms layer are
// given top row first, '#' solid and anything else empty. Objects are placed
// in the game's space (y up from the map's bottom edge).
class MapText {
public:
    struct Object {
        std::string name;
        float x;
        float y;
        std::map<std::string, std::string> properties;
    };

    explicit MapText(std::vector<std::string> rows) : rows_(std::move(rows)) {}

    MapText& withoutPlatforms() {
        platforms_ = false;
        return *this;
    }
    MapText& group(const std::string& name, std::vector<Object> objects) {
        groups_.emplace_back(name, std::move(objects));
        return *this;
    }
    // The usual spawn group: start and end point.
    MapText& spawn(float startX, float startY, float endX, float endY) {
        return group("Spawn Point Layer", {{"StartPoint", startX, startY, {}}, {"EndPoint", endX, endY, {}}});
    }

    int width() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }
    int height() const { return static_cast<int>(rows_.size()); }

    std::string text() const {
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << width()
            << "\" height=\"" << height() << "\" tilewidth=\"64\" tileheight=\"64\" infinite=\"0\">\n"
            << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"64\" tileheight=\"64\" tilecount=\"1\" "
               "columns=\"1\">\n"
            << "  <image source=\"" << QR_TEST_DATA << "/tiles.png\" width=\"64\" height=\"64\"/>\n"
            << " </tileset>\n";
        if (platforms_) {
            out << " <layer id=\"1\" name=\"Platforms Layer\" width=\"" << width() << "\" height=\"" << height()
                << "\">\n  <data encoding=\"csv\">\n";
            for (std::size_t r = 0; r < rows_.size(); ++r) {
                for (std::size_t c = 0; c < rows_[r].size(); ++c) {
                    out << (rows_[r][c] == '#' ? "1" : "0");
                    if (r + 1 < rows_.size() || c + 1 < rows_[r].size()) out << ",";
                }
                out << "\n";
            }
            out << "  </data>\n </layer>\n";
        }
        int id = 1;
        const float pixelHeight = static_cast<float>(height()) * kTile;
        for (const auto& [name, objects] : groups_) {
            out << " <objectgroup id=\"" << 100 + id << "\" name=\"" << name << "\">\n";
            for (const Object& object : objects) {
                out << "  <object id=\"" << id++ << "\" name=\"" << object.name << "\" x=\"" << object.x
                    << "\" y=\"" << pixelHeight - object.y << "\">\n";
                if (!object.properties.empty()) {
                    out << "   <properties>\n";
                    for (const auto& [key, value] : object.properties) {
                        out << "    <property name=\"" << key << "\" value=\"" << value << "\"/>\n";
                    }
                    out << "   </properties>\n";
                }
                out << "   <point/>\n  </object>\n";
            }
            out << " </objectgroup>\n";
        }
        out << "</map>\n";
        return out.str();
    }

private:
    std::vector<std::string> rows_;
    std::vector<std::pair<std::string, std::vector<Object>>> groups_;
    bool platforms_ = true;
};

// A floor row under open air: `width` columns, `height` rows, the bottom row solid.
inline std::vector<std::string> floorRows(int width, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    rows.back() = std::string(static_cast<std::size_t>(width), '#');
    return rows;
}

// Each test: its own save store folder, a fresh DataManager and director at
// the design size, the test pictures ahead of the game's, sound recorded,
// log lines kept. Stages are built from MapText written to a temp file and
// driven one frame (1/60 s) at a time, with touches injected as from the
// platform loop.
class StageTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // A fresh store, as a first run of the game leaves it.
        DataManager::getInstance().loadData();
        eng::LogSink::clear();
        eng::Director::purgeDirector();
        director().setDesignResolutionSize(2272, 1280);
        eng::FileUtils::getInstance().addSearchPath(QR_TEST_DATA, true);
        SceneFactory::setStageSelectMaker(nullptr);
    }

    void TearDown() override {
        stage = nullptr;
        stageScene.reset();
        SceneFactory::setStageSelectMaker(nullptr);
        eng::Director::purgeDirector();
        eng::FileUtils::getInstance().resetSearchPaths();
    }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static DataManager& data() { return DataManager::getInstance(); }

    std::string writeMap(const MapText& map) {
        const std::filesystem::path path = save_.folder() / ("map" + std::to_string(mapCount_++) + ".tmx");
        std::ofstream(path) << map.text();
        return path.string();
    }

    // Builds the stage for `map` and runs it as the first scene.
    GameScene& play(const MapText& map) {
        data().currentMapFile = writeMap(map);
        return playCurrentMap();
    }
    GameScene& playCurrentMap() {
        stageScene = GameScene::createScene();
        EXPECT_TRUE(stageScene);
        director().runWithScene(stageScene);
        stage = dynamic_cast<GameScene*>(stageScene->getChildren().front().get());
        return *stage;
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) director().stepFrame(kFrame);
    }
    static void seconds(float time) { frames(static_cast<int>(time * 60.0f + 0.5f)); }

    // A point inside a node's content rectangle, in screen space.
    static eng::Vec2 inside(eng::Node& node, float fx = 0.5f, float fy = 0.5f) {
        const eng::Size& size = node.getContentSize();
        return node.convertToWorldSpace(eng::Vec2(size.width * fx, size.height * fy));
    }
    static void touchDown(int id, eng::Vec2 at) { director().handleTouchBegan(id, at); }
    static void touchMove(int id, eng::Vec2 at) { director().handleTouchMoved(id, at); }
    static void touchUp(int id, eng::Vec2 at) { director().handleTouchEnded(id, at); }

    // A marked scene standing in for the menus' stage select.
    eng::RefPtr<eng::Scene> registerStageSelect() {
        eng::RefPtr<eng::Scene> marker = eng::Scene::create();
        marker->setName("stage select");
        stageSelectBuilds = 0;
        SceneFactory::setStageSelectMaker([this, marker] {
            ++stageSelectBuilds;
            return marker;
        });
        return marker;
    }

    int effectCount(const std::string& file) const {
        int count = 0;
        for (const auto& effect : sound.output.effects) count += effect.file == file ? 1 : 0;
        return count;
    }

    eng::RefPtr<eng::Scene> stageScene;
    GameScene* stage = nullptr;
    RecordedSound sound;
    int stageSelectBuilds = 0;

private:
    // Last, so it is made after the recorder and goes before it.
    testsupport::SaveSandbox save_{"stage"};
    int mapCount_ = 0;
};

} // namespace stagetest
