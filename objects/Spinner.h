#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "objects/HazardMotion.h"
#include "objects/MovingHazard.h"

// Circles a centre at a fixed radius while its body turns (SpinnerMotion).
// The stage steps the orbit every frame through updateEyePos; the body's
// turn goes with the clock.
class Spinner final : public MovingHazard {
public:
    static constexpr float kInsetFraction = hazardbox::kSpinnerInset;
    static constexpr float kRadiansPerDegree = SpinnerMotion::kRadiansPerDegree;

    static eng::RefPtr<Spinner> create();
    bool init() override;

    // `direction` +1 turns counter-clockwise, -1 clockwise; other values
    // scale the orbit rate.
    void setStartEndPoint(eng::Vec2 start, eng::Vec2 centre, float speed, float scale, int direction);
    void resetToStart() override;
    void startRoving() override;
    void stopRoving() override;
    // One step of the orbit, only while orbiting: a full turn every
    // 2 x MoveSpeed seconds.
    void spinMove(float dt);

    // Eye, glow puff, then one orbit step of `dt`.
    void updateEyePos(eng::Vec2 target, float dt);
    void frameUpdate(eng::Vec2 target, float dt) override { updateEyePos(target, dt); }
    eng::Rect getBB() const override;

    const SpinnerMotion& motion() const { return motion_; }
    // Shows a motion stepped elsewhere.
    void follow(const SpinnerMotion& motion, const MotionEvents& events);

    eng::Vec2 startPoint;
    eng::Vec2 centrePoint;
    int direction = 1;
    // As the motion shows them.
    bool orbiting = false;
    // Degrees, counter-clockwise from +x. Only values above 360 wrap.
    float angle = 0.0f;
    bool facingLeft = false;

protected:
    void tickMotion(float dt) override;

private:
    void show();

    SpinnerMotion motion_;
};
