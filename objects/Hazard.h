#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"
#include "objects/Spark.h"

// What every hazard shares: a body with a pulsing glow, a blinking red eye
// and an eye that follows the player, and the inset collision box. Each kind
// builds its look into itself (Spike) or into a scaled container.
//
// The stage keeps every hazard in one list and runs the same calls on each:
// resetToStart at every attempt, startRoving at the first press, stopRoving
// at a death or the clear (a still hazard does nothing on any of them),
// frameUpdate every frame and getBB for the contact.
class Hazard : public eng::Node {
public:
    // Action tags shared by the hazards.
    static constexpr int kMotionTag = 125;
    static constexpr int kFrontLegTag = 126;
    static constexpr int kBackLegTag = 127;
    static constexpr int kBodyTag = 128;

    // Z-orders inside the look and in the stage layer.
    static constexpr int kBodyZ = 0;
    static constexpr int kRedEyeZ = 1;
    static constexpr int kGlowZ = 2;
    static constexpr int kEyeZ = 3;
    static constexpr int kEffectZ = 8;

    // How far the eye leans toward its target.
    static constexpr float kEyeReach = 10.0f;

    // The collision box in the parent's (the stage layer's) space.
    virtual eng::Rect getBB() const = 0;

    virtual void resetToStart() {}
    virtual void startRoving() {}
    virtual void stopRoving() {}
    // Every frame: the eye looks toward `worldTarget` (the player in world
    // space) and puffs, and what moves with the stage's own step of `dt` moves.
    virtual void frameUpdate(eng::Vec2 worldTarget, float dt) = 0;

    eng::RefPtr<eng::Sprite> body;
    eng::RefPtr<eng::Sprite> redEye;
    eng::RefPtr<eng::Sprite> glow;
    eng::RefPtr<eng::Sprite> eye;
    // The blink period drawn at creation, in seconds.
    float blinkPeriod = 0.0f;

    // (x, y, W, H) grown to `scale` about the origin, then inset on every
    // side by `fraction` of the scaled width.
    static eng::Rect scaledInsetBox(const eng::Rect& reference, float scale, float fraction);

protected:
    enum class GlowStyle {
        Spike,          // scale 1.5, (dst alpha, one), pulse to 175 and out
        Premultiplied,  // (one, one - src alpha), fade in and out
        Plain,          // sprite default blending, fade in and out
    };

    // Builds body, red eye, glow and eye into `holder` and starts the pulse
    // and the blink (HazardLook). False only when a sprite cannot be made at all.
    bool buildLook(eng::Node& holder, const std::string& bodyImage, GlowStyle style);
    // Puts the eye toward `worldTarget`, measured in the space of `space`.
    void aimEye(eng::Vec2 worldTarget, const eng::Node& space);
    // The glow puff of rovers, spinners and stompers, left in the parent.
    void leaveGlowPuff(float nodeScale);
    // A spark of the shooter's and stomper's bursts: tinted orange, pulsing
    // to yellow, it drifts by `drift`, grows to `endScale`, fades and goes.
    // The hazard keeps its sparks and launches a free one again, so bursts
    // in steady play allocate nothing.
    void launchSpark(eng::Node& parent, eng::Vec2 at, eng::Vec2 drift, float endScale);
    // True while the low-effects setting asks for no puffs.
    static bool lowEffects();

private:
    void startLook(GlowStyle style);
    // A spark not out in a layer, made when all are flying; null only when
    // no sprite can be made. Constant time: landed sparks wait in a dock.
    Spark* freeSpark();

    std::vector<eng::RefPtr<Spark>> sparks_;
    // Sparks of sparks_ that have landed, last landed on top. Held apart from
    // the hazard so that a spark landing after the hazard went finds nothing.
    std::shared_ptr<SparkDock> landed_ = std::make_shared<SparkDock>();
};
