/*
 * Links the scene's nodes with the sim that decides the game. Data first goes one way, when
 * simLayout reads the placed nodes into plain values; from then on the sim's state and events come
 * back and are shown on those same nodes. Controls enter through applyControl, and their results
 * pass through showSimEvents, which refreshes the scene's copied fields before it reacts to
 * anything. Hazards and pickups are matched purely by position in their lists, so those lists must
 * keep their order for as long as the layout is in use.
 */
#include <type_traits>

#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spike.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "stage/GameScene.h"

namespace {

// Turns the anchor from a fraction into points of the unscaled size: (0.5, 0) on a node of 40 by
// 60 gives (20, 0).
eng::Vec2 anchorInPoints(const eng::Node& node) {
    const eng::Vec2 anchor = node.getAnchorPoint();
    const eng::Size size = node.getContentSize();
    return eng::Vec2(anchor.x * size.width, anchor.y * size.height);
}

// Size and anchor are unscaled and the scale is kept apart, so the sim can apply it itself.
// Position and rotation are not part of a shape.
StageSim::SpriteShape shapeOf(const eng::Node& sprite) {
    StageSim::SpriteShape shape;
    shape.size = sprite.getContentSize();
    shape.anchorInPoints = anchorInPoints(sprite);
    shape.scaleX = sprite.getScaleX();
    shape.scaleY = sprite.getScaleY();
    return shape;
}

// The hit box for a facing: the picture's box at that facing's scale, less
// a quarter of its width on each side.
eng::Rect trimmedHitBox(const eng::Sprite& hitBox, float scaleX) {
    const StageSim::SpriteShape shape = shapeOf(hitBox);
    eng::Rect box = eng::AffineTransform::placing(hitBox.getPosition(), hitBox.getRotation(), scaleX, shape.scaleY,
                                                  shape.anchorInPoints)
                        .applyToRect(eng::Rect(0.0f, 0.0f, shape.size.width, shape.size.height));
    const float trim = box.size.width * 0.25f;
    box.origin.x += trim;
    box.size.width -= 2.0f * trim;
    return box;
}

// Returns null if the map or the layer is missing. Otherwise the grid is flattened row by row:
// with 10 columns, row 2, column 3 is entry 23. Readers of solid have to use the same formula.
std::shared_ptr<const StageSim::Tiles> tilesOf(const eng::TMXTiledMap* map, const eng::TMXLayer* layer) {
    if (map == nullptr || layer == nullptr) return nullptr;
    auto tiles = std::make_shared<StageSim::Tiles>();
    tiles->mapSize = map->getMapSize();
    tiles->tileSize = map->getTileSize();
    const eng::Size layerSize = layer->getLayerSize();
    tiles->columns = static_cast<int>(layerSize.width);
    tiles->rows = static_cast<int>(layerSize.height);
    tiles->solid.resize(static_cast<std::size_t>(tiles->columns) * static_cast<std::size_t>(tiles->rows));
    for (int row = 0; row < tiles->rows; ++row) {
        for (int column = 0; column < tiles->columns; ++column) {
            const eng::Vec2 coord(static_cast<float>(column), static_cast<float>(row));
            // A GID of 0 means an empty cell in a tiled map; any other tile counts as solid,
            // whatever its picture.
            tiles->solid[static_cast<std::size_t>(row * tiles->columns + column)] =
                layer->getTileGIDAt(coord) != 0 ? 1 : 0;
        }
    }
    return tiles;
}

// The node's place and the picture's offset within it are kept separately, because bobbing moves
// only the picture. showPickupBob later hands that offset back to the node.
StageSim::Pickup pickupOf(const Collectible& node, const eng::Sprite& picture, StageSim::PickupKind kind) {
    StageSim::Pickup pickup;
    pickup.kind = kind;
    pickup.position = node.getPosition();
    pickup.anchorInPoints = anchorInPoints(node);
    pickup.picture = shapeOf(picture);
    pickup.bobOffset = picture.getPosition();
    pickup.collected = node.collected;
    return pickup;
}

// A row per kind, as the stage makes them.
StageSim::Hazard hazardOf(const Hazard& node) {
    if (const auto* spike = dynamic_cast<const Spike*>(&node)) {
        return StageSim::Spike{spike->getPosition(), spike->getBB()};
    }
    if (const auto* shooter = dynamic_cast<const Shooter*>(&node)) {
        return StageSim::Shooter{{shooter->motion(), false}, shapeOf(*shooter->projectile), shooter->nodeScale};
    }
    if (const auto* rover = dynamic_cast<const Rover*>(&node)) {
        return StageSim::Rover{{rover->motion(), false}, shapeOf(*rover->body), anchorInPoints(*rover), rover->nodeScale};
    }
    if (const auto* spinner = dynamic_cast<const Spinner*>(&node)) {
        return StageSim::Spinner{{spinner->motion(), false}, shapeOf(*spinner->body), anchorInPoints(*spinner),
                                 spinner->nodeScale};
    }
    // The cast to a reference throws std::bad_cast for a kind not listed above, so a new hazard
    // without its own row is noticed here and not taken for a stomper.
    const auto& stomper = dynamic_cast<const Stomper&>(node);
    return StageSim::Stomper{{stomper.motion(), false}, shapeOf(*stomper.body), anchorInPoints(stomper), stomper.nodeScale};
}

} // namespace

// Taken before the first frame: everything stands where the map put it.
StageSim::Layout GameScene::simLayout() const {
    StageSim::Layout layout;
    layout.tiles = tilesOf(tileMap.get(), platformsLayer);
    // Unmirrored, the figure faces left, so scale 1 gives the left box and -1 the right one.
    layout.playerShape.facingLeftBox = trimmedHitBox(*player->hitBoxSprite, 1.0f);
    layout.playerShape.facingRightBox = trimmedHitBox(*player->hitBoxSprite, -1.0f);
    layout.playerShape.anchorInPoints = anchorInPoints(*player);
    layout.spawn = player->getPosition();
    layout.exitBox = exitBox();
    layout.medalTime = medalTime;
    // One entry per node in the scene's own order. showHazardMotion casts nodes on the strength of
    // that, so nothing may be skipped or sorted here.
    for (const eng::RefPtr<Hazard>& hazard : hazards) layout.hazards.push_back(hazardOf(*hazard));
    for (const eng::RefPtr<Gem>& gem : gems) {
        layout.pickups.push_back(
            pickupOf(*gem, *gem->gemSprite, gem->isTrophy ? StageSim::PickupKind::Trophy : StageSim::PickupKind::Gem));
    }
    for (const eng::RefPtr<ExitKey>& key : exitKeys) {
        layout.pickups.push_back(pickupOf(*key, *key->keySprite, StageSim::PickupKind::ExitKey));
    }
    return layout;
}

// ------------------------------------------------------------------ showing the sim

void GameScene::applyControl(StageSim::Control control, bool press) {
    showSimEvents(sim.apply(control, press), false, 0.0f);
}

// The sim owns these values and the scene holds copies for its own methods to read. Anything
// written to the copies elsewhere is lost at the next call.
void GameScene::copySimState() {
    inPlay = sim.inPlay();
    dead = sim.dead();
    cleared = sim.cleared();
    elapsedTime = sim.elapsedTime();
    medalTime = sim.medalTime();
    gemTotal = sim.gemTotal();
    gemsCollected = sim.gemsCollected();
    trophyCollected = sim.trophyCollected();
    hasExitKeys = sim.hasExitKeys();
    exitOpen = sim.exitOpen();
    leftHeld = sim.leftHeld();
    rightHeld = sim.rightHeld();
}

// One batch can carry several events, shown in a fixed order. The copy comes first because
// handlers such as showClear read the time and the counts from the scene's fields. Calls made
// outside a step of the sim, such as a control press, pass stepped as false and a dt of 0.
void GameScene::showSimEvents(const StageSim::Events& events, bool stepped, float dt) {
    copySimState();
    player->showBody(sim.body(), events.body, stepped, dt);
    if (events.started) {
        for (const eng::RefPtr<Hazard>& hazard : hazards) hazard->startRoving();
    }
    if (events.pickupsTaken != 0) showPickupsTaken(events.pickupsTaken);
    if (events.exitOpened) updateExitState();
    if (events.cleared) showClear();
    if (events.died != StageSim::Death::None) showDeath();
    if (events.restarted) showRestart();
}

// The pickups' pictures bob as the sim has them: the gems (the trophy among
// them), then the keys, as the layout lists them.
void GameScene::showPickupBob() {
    const std::vector<StageSim::Pickup>& said = sim.pickups();
    std::size_t i = 0;
    for (const eng::RefPtr<Gem>& gem : gems) {
        if (i < said.size()) gem->showBob(said[i++].bobOffset);
    }
    for (const eng::RefPtr<ExitKey>& key : exitKeys) {
        if (i < said.size()) key->showBob(said[i++].bobOffset);
    }
}

// Every moving hazard's node takes its motion from the sim: one list each,
// in the same order.
void GameScene::showHazardMotion() {
    const std::vector<StageSim::HazardState>& moved = sim.hazards();
    for (std::size_t i = 0; i < moved.size() && i < hazards.size(); ++i) {
        Hazard& node = *hazards[i];
        const MotionEvents& events = moved[i].events;
        std::visit(
            [&node, &events](const auto& hazard) {
                using Kind = std::decay_t<decltype(hazard)>;
                // A spike matches none of these branches, so nothing is done for it, yet it still
                // takes up its index in both lists.
                if constexpr (std::is_same_v<Kind, StageSim::Shooter>) {
                    static_cast<Shooter&>(node).follow(hazard.motion, events);
                } else if constexpr (std::is_same_v<Kind, StageSim::Rover>) {
                    static_cast<Rover&>(node).follow(hazard.motion, events);
                } else if constexpr (std::is_same_v<Kind, StageSim::Spinner>) {
                    static_cast<Spinner&>(node).follow(hazard.motion, events);
                } else if constexpr (std::is_same_v<Kind, StageSim::Stomper>) {
                    static_cast<Stomper&>(node).follow(hazard.motion, events);
                }
            },
            moved[i].hazard);
    }
}
