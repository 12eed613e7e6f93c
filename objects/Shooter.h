#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"
#include "objects/HazardMotion.h"
#include "objects/MovingHazard.h"

// A still launcher that fires one projectile from its own place to an end
// point, again and again; the projectile bursts there and jumps back. Only
// the projectile is dangerous. Its flight is a ShooterMotion.
class Shooter final : public MovingHazard {
public:
    static constexpr float kInsetFraction = hazardbox::kShooterInset;
    static constexpr int kProjectileZ = 1;
    static eng::RefPtr<Shooter> create();
    bool init() override;
    // The projectile lives in the stage layer and may outlast the shooter;
    // it is only moved from here.

    // Call once the shooter is in the stage layer: the projectile joins that
    // layer and the launcher gets its dot.
    void setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale, float delay);
    void resetToStart() override;
    // Waits StartDelay, then fires.
    void startRoving() override;
    // Stops the flight and a start still waiting for its delay.
    void stopRoving() override;
    void bangEFX();

    void updateEyePos(eng::Vec2 target);
    void frameUpdate(eng::Vec2 target, float) override { updateEyePos(target); }
    // The projectile's box in the stage layer, inset.
    eng::Rect getBB() const override;
    // A coloured spark left behind the projectile.
    void spitGlow() override;

    eng::RefPtr<eng::Sprite> projectile;
    eng::RefPtr<eng::Sprite> dot;
    eng::Vec2 startPoint;
    eng::Vec2 endPoint;
    float startDelay = 0.0f;

    const ShooterMotion& motion() const { return motion_; }
    // Shows a motion stepped elsewhere, and its burst.
    void follow(const ShooterMotion& motion, const MotionEvents& events);

protected:
    void tickMotion(float dt) override;

private:
    void attachProjectile();
    void addDot();

    ShooterMotion motion_;
};
