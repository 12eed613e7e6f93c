#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "objects/HazardMotion.h"
#include "objects/MovingHazard.h"

// Slams between two points, as a rule one above the other: it accelerates
// into the far point, bursts sparks and bounces there, waits, slams back
// (StomperMotion).
class Stomper final : public MovingHazard {
public:
    static constexpr float kInsetFraction = hazardbox::kStomperInset;
    static constexpr float kBounceHeight = StomperMotion::kBounceHeight;
    static constexpr int kSparksPerBurst = 6;

    static eng::RefPtr<Stomper> create();
    bool init() override;

    void setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale);
    // Also ends a bounce under way, so the stomper rests exactly on its start.
    void resetToStart() override;
    void startRoving() override;
    // A bounce already under way finishes by itself.
    void stopRoving() override;
    void topBangEFX();
    void btmBangEFX();

    void updateEyePos(eng::Vec2 target);
    void frameUpdate(eng::Vec2 target, float) override { updateEyePos(target); }
    eng::Rect getBB() const override;

    // Seconds of one slam: half a rover's walk over the same distance.
    float slamDuration() const;
    // Seconds of the wait after each slam: 1 / (MoveSpeed + 1.8).
    float pauseDuration() const;
    float bounceDuration() const;

    const StomperMotion& motion() const { return motion_; }
    // Shows a motion stepped elsewhere, and its bangs.
    void follow(const StomperMotion& motion, const MotionEvents& events);

    eng::Vec2 startPoint;
    eng::Vec2 endPoint;
    // True while the current slam goes down, as the motion shows it.
    bool movingDown = true;

protected:
    void tickMotion(float dt) override;

private:
    void show();
    // Six sparks `side` (+50 above, -50 below) of the stomper, spreading sideways.
    void burst(float side);

    StomperMotion motion_;
};
