#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "progress/DataManager.h"
#include "stage/GameScene.h"
#include "stage/MapObjectReader.h"
#include "stage/SceneFactory.h"

namespace {

constexpr const char* kPlatformsLayer = "Platforms Layer";
constexpr const char* kSpawnGroup = "Spawn Point Layer";
constexpr const char* kStartPoint = "StartPoint";
constexpr const char* kEndPoint = "EndPoint";
// Signposts that point the way of play: a stage shows the layer of its own
// direction and hides the other's. Maps without them lose nothing.
constexpr const char* kNormalSignsLayer = "Signs Layer";
constexpr const char* kNegaSignsLayer = "Nega Signs Layer";
constexpr int kMapZ = 0;
constexpr int kTutorialZ = 1;

} // namespace

void GameScene::loadMap() {
    const DataManager& data = DataManager::getInstance();
    medalTime = data.getTargetTimefor(data.currentWorld + 1, data.currentStage + 1);
    updateTimer();

    tileMap = eng::TMXTiledMap::create(data.currentMapFile);
    if (!tileMap) {
        eng::log("ERROR: MAP INFO NOT FOUND");
        backToStageSelect();
        return;
    }
    platformsLayer = tileMap->getLayer(kPlatformsLayer);
    // The slope pictures are drawn with the map; collision has no slopes.
    tileMap->getLayer("LSlopes Layer");
    tileMap->getLayer("RSlopes Layer");
    showSignsOfDirection(*tileMap, data.isNega);
    worldLayer->addChild(tileMap, kMapZ);
    if (!mapHasWhatPlayNeeds(*tileMap)) {
        backToStageSelect();
    }
}

void GameScene::showSignsOfDirection(eng::TMXTiledMap& map, bool nega) {
    if (eng::TMXLayer* normal = map.getLayer(kNormalSignsLayer)) normal->setVisible(!nega);
    if (eng::TMXLayer* reversed = map.getLayer(kNegaSignsLayer)) reversed->setVisible(nega);
}

bool GameScene::isMapPlayable(const std::string& mapFile) {
    const eng::RefPtr<eng::TMXTiledMap> map = eng::TMXTiledMap::create(mapFile);
    if (!map) {
        eng::log("ERROR: MAP INFO NOT FOUND");
        return false;
    }
    return mapHasWhatPlayNeeds(*map);
}

// Play needs the collision layer and both ends of the stage; a map without
// them is sent back like one that cannot be read.
bool GameScene::mapHasWhatPlayNeeds(const eng::TMXTiledMap& map) {
    bool usable = true;
    if (map.getLayer(kPlatformsLayer) == nullptr) {
        eng::log("ERROR: MAP HAS NO %s", kPlatformsLayer);
        usable = false;
    }
    const eng::TmxObjectGroup* spawn = map.getObjectGroup(kSpawnGroup);
    for (const char* end : {kStartPoint, kEndPoint}) {
        if (spawn == nullptr || spawn->objectNamed(end) == nullptr) {
            eng::log("ERROR: MAP HAS NO %s", end);
            usable = false;
        }
    }
    return usable;
}

void GameScene::backToStageSelect() {
    mapFailed = true;
    stageSelectFallback = SceneFactory::makeStageSelect();
    if (stageSelectFallback) {
        eng::Director::getInstance().replaceScene(stageSelectFallback);
    }
}

const eng::TmxObjectGroup* GameScene::objectGroup(const std::string& name) const {
    return tileMap ? tileMap->getObjectGroup(name) : nullptr;
}

void GameScene::loadTutorialText() {
    const eng::TmxObjectGroup* group = objectGroup("Tutorial Pieces");
    if (group == nullptr) {
        eng::log("tile map has no tutorial layer");
        return;
    }
    int number = 1;
    for (const eng::TmxObject& object : group->objects()) {
        char file[32];
        std::snprintf(file, sizeof file, "tut%d.png", number++);
        eng::RefPtr<eng::Sprite> piece = eng::Sprite::create(file);
        worldLayer->addChild(piece, kTutorialZ);
        piece->setPosition(MapObjectReader::position(object));
    }
}

// The object a Nega stage starts at is the normal stage's exit, and the
// other way round.
const eng::TmxObject* GameScene::spawnObject(const char* missingGroupLine, bool exitSide) const {
    const eng::TmxObjectGroup* group = objectGroup(kSpawnGroup);
    if (group == nullptr) {
        eng::log("%s", missingGroupLine);
        return nullptr;
    }
    const bool startSide = exitSide == negaMode;
    return group->objectNamed(startSide ? kStartPoint : kEndPoint);
}

void GameScene::initPlayerToSpawnPoint() {
    const eng::TmxObject* spawn = spawnObject("tile map has no objects object layer", false);
    if (spawn == nullptr) {
        return;
    }
    const eng::Vec2 at = MapObjectReader::position(*spawn);
    // Camera and backdrop start settled on the spawn point.
    player->placeAt(at);
}

void GameScene::loadExit() {
    const eng::TmxObject* exit = spawnObject("tile map has no Spawn Point Layer", true);
    if (exit == nullptr) {
        return;
    }
    const eng::Vec2 at = MapObjectReader::position(*exit);
    exitPortal->setPosition(at);
    exitGlow->setPosition(at);
}
