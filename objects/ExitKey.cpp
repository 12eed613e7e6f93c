/*
 * Builds a numbered pickup whose picture file is chosen by its number, and leaves the look and the
 * pickup effects to Collectible.
 */
#include "objects/ExitKey.h"

#include <cstdio>

eng::RefPtr<ExitKey> ExitKey::create(int keyNumber) {
    return eng::create<ExitKey>(keyNumber);
}

bool ExitKey::init(int number) {
    if (!Collectible::init()) return false;
    keyNumber = number;
    collected = false;
    return buildLook(imageFor(number), keySprite, keyGlow);
}

std::string ExitKey::imageFor(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "exitkey-%d.png", number);
    return name;
}
