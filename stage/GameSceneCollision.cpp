#include <cmath>

#include "stage/GameScene.h"

namespace {

// At least this many of a side's five contact points must lie in a tile for
// that side to count as touching it.
constexpr int kPointsForContact = 3;
// While rising after a jump, the player catches a wall only once it has
// nearly stopped going up.
constexpr float kClingRiseLimit = 200.0f;
// The exit lets the player in only through its middle.
constexpr float kExitSideInset = 0.35f;

} // namespace

// Columns count from the map's left edge, rows from its top edge down. A point
// on a border belongs to the tile on its right, or below it.
eng::Vec2 GameScene::tileCoordForPosition(eng::Vec2 position) const {
    const eng::Size tile = tileMap->getTileSize();
    const double mapHeight = static_cast<double>(tileMap->getMapSize().height) * tile.height;
    const double column = std::floor(static_cast<double>(position.x) / tile.width);
    const double row = std::floor((mapHeight - position.y) / tile.height);
    return eng::Vec2(static_cast<float>(column), static_cast<float>(row));
}

eng::Rect GameScene::getBBForTileAtCoord(eng::Vec2 tileCoord) const {
    const eng::Size tile = tileMap->getTileSize();
    const float mapHeight = tileMap->getMapSize().height * tile.height;
    return eng::Rect(tileCoord.x * tile.width, mapHeight - (tileCoord.y + 1) * tile.height, tile.width,
                     tile.height);
}

// The solid tiles of the 3 x 3 block around the player's proposed position:
// the row above left to right, then the player's row, then the row below.
void GameScene::getSurroundingTilesBBs() {
    if (!tileMap || platformsLayer == nullptr) {
        return;
    }
    const eng::Vec2 centre = tileCoordForPosition(player->desiredPosition);
    const eng::Size mapSize = tileMap->getMapSize();
    for (int i = 0; i < 9; ++i) {
        const eng::Vec2 coord(centre.x + static_cast<float>(i % 3 - 1), centre.y + static_cast<float>(i / 3 - 1));
        const bool outside = coord.x < 0 || coord.x >= mapSize.width || coord.y < 0 || coord.y >= mapSize.height;
        if (outside || platformsLayer->getTileGIDAt(coord) == 0) {
            continue;
        }
        platformTileBoxes.push_back(getBBForTileAtCoord(coord));
    }
}

eng::Rect GameScene::exitBox() const {
    const eng::Rect box = exitPortal->getBoundingBox();
    const float inset = box.size.width * kExitSideInset;
    return eng::Rect(box.origin.x + inset, box.origin.y, box.size.width - 2 * inset, box.size.height);
}

void GameScene::checkPlatformCollide() {
    bool wallContact = false;
    const eng::Rect playerBox = player->getBoundingBox();
    if (exitOpen && playerBox.intersectsRect(exitBox())) {
        stageClear();
        platformTileBoxes.clear();
        return;
    }
    for (const eng::Rect& tileBox : platformTileBoxes) {
        evaluatePlatformCollide(playerBox, tileBox, wallContact);
    }
    if (!wallContact && player->isClingingWall()) {
        player->clingWall(0);
    }
    player->setPosition(player->desiredPosition);
    platformTileBoxes.clear();
}

template <typename Points>
bool GameScene::mostPointsInside(const Points& points, const eng::Rect& box) {
    int inside = 0;
    for (const eng::Vec2& point : points) {
        inside += box.containsPoint(point) ? 1 : 0;
    }
    return inside >= kPointsForContact;
}

// Catching a wall needs a press toward it and a player coming down: falling
// fast after walking off, or near the top of a jump.
bool GameScene::shouldCling(bool pressingTowardWall) const {
    if (player->isClingingWall() || !pressingTowardWall) {
        return false;
    }
    return player->jumping ? player->velocity.y < kClingRiseLimit : player->isFallingFast();
}

// Pushes the proposed position out of one tile. The overlap is measured on
// the step's uncorrected box, while the contact points follow the position as
// earlier tiles corrected it.
void GameScene::evaluatePlatformCollide(eng::Rect playerBox, eng::Rect tileBox, bool& wallContact) {
    if (!playerBox.intersectsRect(tileBox)) {
        return;
    }
    const eng::Rect both = playerBox.unionWithRect(tileBox);
    const float overlapW = playerBox.size.width - (both.size.width - tileBox.size.width);
    const float overlapH = playerBox.size.height - (both.size.height - tileBox.size.height);

    const bool bottomHit = mostPointsInside(player->getBottomCPs(), tileBox);
    const bool topHit = !bottomHit && mostPointsInside(player->getTopCPs(), tileBox);
    const bool rightHit = mostPointsInside(player->getRightCPs(), tileBox);
    const bool leftHit = !rightHit && mostPointsInside(player->getLeftCPs(), tileBox);

    if (bottomHit || topHit) {
        float direction = -1.0f;  // a ceiling pushes down
        if (!topHit) {
            direction = 1.0f;  // a floor pushes up
            player->landed();
        }
        player->desiredPosition.y += overlapH * direction;
        player->killVelocityY();
    }
    if (rightHit || leftHit) {
        float direction = 0.0f;
        if (rightHit) {
            direction = -1.0f;  // the block is on the right: push left
            if (shouldCling(rightHeld)) player->clingWall(2);
        } else {
            direction = 1.0f;
            if (shouldCling(leftHeld)) player->clingWall(1);
        }
        player->desiredPosition.x += overlapW * direction;
        player->killVelocityX();
        wallContact = true;
    }
}
