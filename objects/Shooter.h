#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"
#include "objects/MovingHazard.h"

// A still launcher that fires one projectile from its own place to an end
// point, again and again; the projectile bursts there and jumps back. Only
// the projectile is dangerous.
class Shooter final : public MovingHazard {
public:
    static constexpr float kInsetFraction = 0.25f;
    static constexpr int kProjectileZ = 1;
    // The start of the first flight, waiting out StartDelay on the shooter.
    static constexpr int kDelayedStartTag = kMotionTag;

    static eng::RefPtr<Shooter> create();
    bool init() override;
    // The projectile lives in the stage layer and may outlast the shooter:
    // its flight, which calls back here, ends with the shooter.
    ~Shooter() override;

    // Call once the shooter is in the stage layer: the projectile joins that
    // layer and the launcher gets its dot.
    void setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale, float delay);
    void resetToStart() override;
    // Waits StartDelay, then actualStart.
    void startRoving() override;
    void actualStart();
    // Stops the flight and a start still waiting for its delay.
    void stopRoving() override;
    void bangEFX();

    void updateEyePos(eng::Vec2 target);
    // The projectile's box in the stage layer, inset.
    eng::Rect getBB() const override;
    // A coloured spark left behind the projectile.
    void spitGlow() override;

    eng::RefPtr<eng::Sprite> projectile;
    eng::RefPtr<eng::Sprite> dot;
    eng::Vec2 startPoint;
    eng::Vec2 endPoint;
    float startDelay = 0.0f;

private:
    void attachProjectile();
    void addDot();
};
