#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

// What gems, the trophy and exit keys share: a bobbing picture with a
// pulsing glow and, when taken, a copy that flies to the HUD with a trail
// while a ring and sparks mark the spot. The bob is the stage's (its sim
// keeps it, as it keeps the box the player touches); the picture shows it.
//
// It must sit in the stage layer, itself in the scene: the flyer and its
// trail go into the scene.
class Collectible : public eng::Node {
public:
    static constexpr int kBurstZ = 99;
    static constexpr int kFlyerZ = 9999;
    static constexpr float kFlightSeconds = 0.815f;
    static constexpr float kTrailInterval = 0.02f;
    static constexpr const char* kTrailKey = "spitGlow";

    // The picture's box in the parent's (the stage layer's) space, no inset.
    eng::Rect getBB() const;
    // Puts the picture where its bob has it, in the pickup's own space.
    void showBob(eng::Vec2 offset);
    // Sound, flyer, ring and sparks; hides the picture and its glow.
    void animateGet();
    // One trail puff behind the flyer.
    void spitGlow(float dt);
    // Shows the picture and its glow again; `collected` is the stage's to clear.
    void reset();

    bool collected = false;
    // The copy in flight, while there is one.
    eng::RefPtr<eng::Sprite> flyer;

protected:
    virtual eng::Sprite& picture() const = 0;
    virtual eng::Sprite& pictureGlow() const = 0;

    // Makes the picture from `file` and its pulsing glow, both added here.
    // False only when a sprite cannot be made at all.
    bool buildLook(const std::string& file, eng::RefPtr<eng::Sprite>& pictureOut,
                   eng::RefPtr<eng::Sprite>& glowOut);

    std::string pictureFile;

private:
    void launchFlyer();
    void landFlyer(eng::Sprite* landed);
    void addRing();
    void addSpark();
};
