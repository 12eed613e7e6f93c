#include <cstdio>

#include "engine/FadeTo.h"
#include "engine/TintTo.h"
#include "stage/GameScene.h"

namespace {

constexpr std::uint8_t kLitIconOpacity = 255;
constexpr std::uint8_t kOpenGlowOpacity = 55;
constexpr float kExitLookDuration = 1.0f;
const eng::Color3B kLockedPortalTint(135, 135, 135);

} // namespace

void GameScene::checkGemCollide() {
    const eng::Rect playerBox = player->getBoundingBox();
    for (const eng::RefPtr<Gem>& gem : gems) {
        if (gem->collected || !gem->getBB().intersectsRect(playerBox)) {
            continue;
        }
        gem->collected = true;
        gem->animateGet();
        if (gem->isTrophy) {
            trophyCollected = true;
        } else {
            ++gemsCollected;
            updateGem();
        }
    }
}

void GameScene::checkExitKeyCollide() {
    const eng::Rect playerBox = player->getBoundingBox();
    for (const eng::RefPtr<ExitKey>& key : exitKeys) {
        if (key->collected || !key->getBB().intersectsRect(playerBox)) {
            continue;
        }
        key->collected = true;
        key->animateGet();
        checkExitState();
    }
}

// Every hazard whose box meets the player's ends the attempt; the walk goes
// on after a hit, and game over acts once.
void GameScene::checkHazardCollide() {
    const eng::Rect playerBox = player->getBoundingBox();
    for (const eng::RefPtr<Hazard>& hazard : hazards) {
        if (hazard->getBB().intersectsRect(playerBox)) {
            gameOver();
        }
    }
}

// Lights the icon of every key held; the fourth opens the exit.
void GameScene::checkExitState() {
    if (!hasExitKeys) {
        return;
    }
    int held = 0;
    for (std::size_t i = 0; i < exitKeyIcons.size() && i < exitKeys.size(); ++i) {
        if (exitKeys[i]->collected) {
            exitKeyIcons[i]->setOpacity(kLitIconOpacity);
            ++held;
        }
    }
    if (held == kExitKeyCount) {
        exitOpen = true;
        updateExitState();
    }
}

void GameScene::updateExitState() {
    if (exitOpen || !hasExitKeys) {
        exitGlow->runAction(eng::FadeTo::create(kExitLookDuration, kOpenGlowOpacity));
        exitPortal->runAction(eng::TintTo::create(kExitLookDuration, eng::Color3B::white()));
    } else {
        exitGlow->runAction(eng::FadeTo::create(kExitLookDuration, 0));
        exitPortal->runAction(eng::TintTo::create(kExitLookDuration, kLockedPortalTint));
    }
}

void GameScene::updateGem() {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d", gemsCollected, gemTotal);
    gemCounterLabel->setString(text);
}
