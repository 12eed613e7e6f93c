#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "objects/Collectible.h"

// A gem that bobs in place and flies to the HUD when taken. Set up with
// initAsTrophy it is the stage's one trophy instead: another picture, and
// the stage counts it apart.
class Gem final : public Collectible {
public:
    static constexpr const char* kGemImage = "gem.png";
    static constexpr const char* kTrophyImage = "trophy-color.png";

    static eng::RefPtr<Gem> create();
    static eng::RefPtr<Gem> createTrophy();
    bool init() override;
    // Makes this the trophy; also turns an already built gem into one.
    bool initAsTrophy();

    bool isTrophy = false;
    eng::RefPtr<eng::Sprite> gemSprite;
    eng::RefPtr<eng::Sprite> gemGlow;

protected:
    eng::Sprite& picture() const override { return *gemSprite; }
    eng::Sprite& pictureGlow() const override { return *gemGlow; }
};
