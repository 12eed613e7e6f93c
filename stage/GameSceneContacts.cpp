/*
 * Turns the sim's mask of taken pickups into marked objects, lit key icons, the gem counter and
 * the exit's look. The gem count and exit flag are only read here, so they must be up to date
 * before these methods run.
 */
#include <cstdio>

#include "engine/actions/FadeTo.h"
#include "engine/actions/TintTo.h"
#include "stage/GameScene.h"

namespace {

constexpr std::uint8_t kLitIconOpacity = 255;
constexpr std::uint8_t kOpenGlowOpacity = 55;
constexpr float kExitLookDuration = 1.0f;
const eng::Color3B kLockedPortalTint(135, 135, 135);

} // namespace

// Each pickup taken flies to the HUD; a gem counts, a key lights its icon.
void GameScene::showPickupsTaken(std::uint64_t taken) {
    for (std::size_t i = 0; i < 64 && taken != 0; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if ((taken & bit) == 0) continue;
        // Clearing each handled bit lets the loop stop after the last one set.
        taken &= ~bit;
        if (i < gems.size()) {
            Gem& gem = *gems[i];
            gem.collected = true;
            gem.animateGet();
            if (!gem.isTrophy) updateGem();
        } else if (i - gems.size() < exitKeys.size()) {
            // Key bits follow the gem bits: with 5 gems, bit 6 is exitKeys[1]. A bit beyond both
            // lists is dropped.
            ExitKey& key = *exitKeys[i - gems.size()];
            key.collected = true;
            key.animateGet();
            checkExitState();
        }
    }
}

// Lights the icon of every key held (the sim opens the exit at the fourth).
void GameScene::checkExitState() {
    if (!hasExitKeys) {
        return;
    }
    // Icon i belongs to exitKeys[i]; the second bound covers a stage with fewer keys than icons.
    for (std::size_t i = 0; i < exitKeyIcons.size() && i < exitKeys.size(); ++i) {
        if (exitKeys[i]->collected) {
            exitKeyIcons[i]->setOpacity(kLitIconOpacity);
        }
    }
}

// A stage without keys gets the open look whatever exitOpen says.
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
