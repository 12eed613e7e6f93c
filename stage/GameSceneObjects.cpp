#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "stage/GameScene.h"
#include "stage/MapObjectReader.h"

namespace {

constexpr int kObjectZ = 2;
constexpr int kSpinnerZ = -1;  // under the tile map
constexpr std::uint8_t kLockedIconOpacity = 125;

// The two groups of a hazard kind, paired by position in the map file, and
// the lines logged when one is missing or their counts differ.
struct PairedGroups {
    const char* first;
    const char* second;
    const char* firstMissing;
    const char* secondMissing;
    const char* mismatch;
    // An optional extra property of the first group ("" for none).
    const char* extraProperty;
    float extraDefault;
};

struct HazardPlacement {
    eng::Vec2 start;
    eng::Vec2 end;
    float moveSpeed = 1.0f;
    float nodeScale = 1.0f;
    float extra = 0.0f;
};

const eng::TmxObjectGroup* groupOf(const eng::TMXTiledMap* map, const char* name) {
    return map ? map->getObjectGroup(name) : nullptr;
}

// A speed of zero or below would divide by zero or never end a move.
float positiveMoveSpeed(const eng::TmxObject& object, const char* group) {
    const float speed = MapObjectReader::floatProperty(object, "MoveSpeed", 1.0f);
    if (speed > 0.0f) {
        return speed;
    }
    eng::log("tile map: MoveSpeed %g in %s is not positive, using 1.0", static_cast<double>(speed), group);
    return 1.0f;
}

// Truncated toward zero; far-out values are held to a range an int can take.
int truncatedDirection(float direction) {
    return static_cast<int>(std::clamp(direction, -1.0e6f, 1.0e6f));
}

std::vector<HazardPlacement> readStarts(const eng::TmxObjectGroup& group, const PairedGroups& groups) {
    std::vector<HazardPlacement> placements;
    placements.reserve(group.objects().size());
    for (const eng::TmxObject& object : group.objects()) {
        HazardPlacement placement;
        placement.start = MapObjectReader::position(object);
        placement.moveSpeed = positiveMoveSpeed(object, groups.first);
        placement.nodeScale = MapObjectReader::floatProperty(object, "NodeScale", 1.0f);
        if (*groups.extraProperty != '\0') {
            placement.extra = MapObjectReader::floatProperty(object, groups.extraProperty, groups.extraDefault);
        }
        placements.push_back(placement);
    }
    return placements;
}

// Every placement of the kind, or none (logged) when a group is missing or
// the two groups do not pair up.
std::vector<HazardPlacement> readPairs(const eng::TMXTiledMap* map, const PairedGroups& groups) {
    const eng::TmxObjectGroup* first = groupOf(map, groups.first);
    if (first == nullptr) {
        eng::log("%s", groups.firstMissing);
        return {};
    }
    std::vector<HazardPlacement> placements = readStarts(*first, groups);
    const eng::TmxObjectGroup* second = groupOf(map, groups.second);
    if (second == nullptr) {
        eng::log("%s", groups.secondMissing);
        return {};
    }
    const std::vector<eng::Vec2> ends = MapObjectReader::positions(*second);
    if (ends.size() != placements.size()) {
        eng::log("%s", groups.mismatch);
        return {};
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        placements[i].end = ends[i];
    }
    return placements;
}

// How one kind is made from its placement: created, added to the stage
// layer, placed; null when it cannot be made.
using HazardMaker = eng::RefPtr<Hazard> (*)(eng::Node& layer, const HazardPlacement& placement);

template <typename Kind>
eng::RefPtr<Kind> addToLayer(eng::Node& layer, int z) {
    eng::RefPtr<Kind> hazard = Kind::create();
    if (hazard) layer.addChild(hazard, z);
    return hazard;
}

eng::RefPtr<Hazard> makeSpike(eng::Node& layer, const HazardPlacement& placement) {
    eng::RefPtr<Spike> spike = addToLayer<Spike>(layer, kObjectZ);
    if (spike) spike->setPosition(placement.start);
    return spike;
}

// The shooter is in the layer before it is placed: its projectile joins the layer.
eng::RefPtr<Hazard> makeShooter(eng::Node& layer, const HazardPlacement& placement) {
    eng::RefPtr<Shooter> shooter = addToLayer<Shooter>(layer, kObjectZ);
    if (shooter) {
        shooter->setStartEndPoint(placement.start, placement.end, placement.moveSpeed, placement.nodeScale,
                                  placement.extra);
    }
    return shooter;
}

eng::RefPtr<Hazard> makeRover(eng::Node& layer, const HazardPlacement& placement) {
    eng::RefPtr<Rover> rover = addToLayer<Rover>(layer, kObjectZ);
    if (rover) rover->setStartEndPoint(placement.start, placement.end, placement.moveSpeed, placement.nodeScale);
    return rover;
}

// Direction is read as a number and passed on truncated.
eng::RefPtr<Hazard> makeSpinner(eng::Node& layer, const HazardPlacement& placement) {
    eng::RefPtr<Spinner> spinner = addToLayer<Spinner>(layer, kSpinnerZ);
    if (spinner) {
        spinner->setStartEndPoint(placement.start, placement.end, placement.moveSpeed, placement.nodeScale,
                                  truncatedDirection(placement.extra));
    }
    return spinner;
}

eng::RefPtr<Hazard> makeStomper(eng::Node& layer, const HazardPlacement& placement) {
    eng::RefPtr<Stomper> stomper = addToLayer<Stomper>(layer, kObjectZ);
    if (stomper) {
        stomper->setStartEndPoint(placement.start, placement.end, placement.moveSpeed, placement.nodeScale);
    }
    return stomper;
}

struct HazardKind {
    PairedGroups groups;
    HazardMaker make;
};

// A row per kind, in the order the stage makes them: the looks draw random
// numbers as they are made, so the order stays. A kind with no second group
// is placed at the positions of its one group.
const HazardKind kHazardKinds[] = {
    {{"Spikes Layer", nullptr, "tile map has no spikes layer", "", "", "", 0.0f}, makeSpike},
    {{"Shooter Layer", "Shooter End Points", "tile map has no Shooter layer", "tile map has no Shooter End Points",
      "Num of Shooter does not match num of End Points", "StartDelay", 0.0f},
     makeShooter},
    {{"Rover Start Points", "Rover End Points", "tile map has no RSP layer", "tile map has no REP layer",
      "Num of RSP does not match num of REP", "", 0.0f},
     makeRover},
    {{"Spinner Layer", "Spinner Centers", "tile map has no Spinner layer", "tile map has no Spinner Centers",
      "Num of Spinner does not match num of Centers", "Direction", 1.0f},
     makeSpinner},
    {{"Stomper Start Points", "Stomper End Points", "tile map has no SSP layer", "tile map has no SEP layer",
      "Num of SSP does not match num of SEP", "", 0.0f},
     makeStomper},
};

// The positions of a kind placed by one group, or none (logged) without it.
std::vector<HazardPlacement> readSingles(const eng::TMXTiledMap* map, const PairedGroups& groups) {
    const eng::TmxObjectGroup* group = groupOf(map, groups.first);
    if (group == nullptr) {
        eng::log("%s", groups.firstMissing);
        return {};
    }
    std::vector<HazardPlacement> placements;
    for (const eng::TmxObject& object : group->objects()) {
        HazardPlacement placement;
        placement.start = MapObjectReader::position(object);
        placements.push_back(placement);
    }
    return placements;
}

} // namespace

void GameScene::loadGems() {
    const eng::TmxObjectGroup* group = objectGroup("Gem Layer");
    if (group == nullptr) {
        eng::log("tile map has no gem layer");
        return;
    }
    int count = 0;
    for (const eng::TmxObject& object : group->objects()) {
        const bool trophy = MapObjectReader::text(object, "name") == "T";
        eng::RefPtr<Gem> gem = trophy ? Gem::createTrophy() : Gem::create();
        if (!gem) continue;
        count += trophy ? 0 : 1;
        worldLayer->addChild(gem, kObjectZ);
        gem->setPosition(MapObjectReader::position(object));
        gems.push_back(gem);
    }
    gemTotal = count;
    updateGem();
}

void GameScene::loadExitKeys() {
    hasExitKeys = false;
    exitOpen = true;
    const eng::TmxObjectGroup* group = objectGroup("ExitKey Layer");
    if (group == nullptr) {
        eng::log("tile map has no exitkey layer");
    } else {
        int number = 1;
        for (const eng::TmxObject& object : group->objects()) {
            eng::RefPtr<ExitKey> key = ExitKey::create(number++);
            if (!key) continue;
            worldLayer->addChild(key, kObjectZ);
            key->setPosition(MapObjectReader::position(object));
            exitKeys.push_back(key);
        }
        // Only exactly four keys lock the exit; any other number leaves it open.
        if (exitKeys.size() == kExitKeyCount) {
            hasExitKeys = true;
            exitOpen = false;
            showExitKeyIconsLocked();
        }
    }
    updateExitState();
}

void GameScene::showExitKeyIconsLocked() {
    for (const eng::RefPtr<eng::Sprite>& icon : exitKeyIcons) {
        icon->setVisible(true);
        icon->setOpacity(kLockedIconOpacity);
    }
}

void GameScene::loadHazards() {
    for (const HazardKind& kind : kHazardKinds) {
        const std::vector<HazardPlacement> placements = kind.groups.second == nullptr
                                                            ? readSingles(tileMap.get(), kind.groups)
                                                            : readPairs(tileMap.get(), kind.groups);
        for (const HazardPlacement& placement : placements) {
            eng::RefPtr<Hazard> hazard = kind.make(*worldLayer, placement);
            if (!hazard) continue;
            hazard->resetToStart();
            // The stage's sim moves it (showHazardMotion).
            if (auto* moving = dynamic_cast<MovingHazard*>(hazard.get())) moving->takeMotionFromOutside();
            hazards.push_back(hazard);
        }
    }
}
