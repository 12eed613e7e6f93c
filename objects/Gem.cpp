/*
 * Builds a pickup as a gem or as a trophy, both using the same two sprites.
 */
#include "objects/Gem.h"

eng::RefPtr<Gem> Gem::create() {
    return eng::create<Gem>();
}

eng::RefPtr<Gem> Gem::createTrophy() {
    eng::RefPtr<Gem> trophy = eng::RefPtr<Gem>::make();
    return trophy->initAsTrophy() ? trophy : nullptr;
}

bool Gem::init() {
    if (!Collectible::init()) return false;
    collected = false;
    return buildLook(kGemImage, gemSprite, gemGlow);
}

bool Gem::initAsTrophy() {
    collected = false;
    isTrophy = true;
    // A built gem only swaps its texture and keeps its running glow; pictureFile changes too,
    // because the flyer is made from it.
    if (!gemSprite) {
        if (!Collectible::init()) return false;
        return buildLook(kTrophyImage, gemSprite, gemGlow);
    }
    pictureFile = kTrophyImage;
    gemSprite->setTexture(pictureFile);
    return true;
}
