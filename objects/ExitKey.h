#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "objects/Collectible.h"

// A numbered key: a stage with exactly four of them keeps its exit shut
// until all four are taken. It looks and flies like a gem.
class ExitKey final : public Collectible {
public:
    static eng::RefPtr<ExitKey> create(int keyNumber);
    using Collectible::init; // the overloads below add to it, not hide it
    bool init(int number);

    // "exitkey-%d.png" for the key's number.
    static std::string imageFor(int number);

    int keyNumber = 0;
    eng::RefPtr<eng::Sprite> keySprite;
    eng::RefPtr<eng::Sprite> keyGlow;

protected:
    eng::Sprite& picture() const override { return *keySprite; }
    eng::Sprite& pictureGlow() const override { return *keyGlow; }
};
