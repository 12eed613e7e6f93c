#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "objects/MovingHazard.h"

// Circles a centre at a fixed radius while its body turns. The orbit is not
// an action: the stage steps it every frame through updateEyePos.
class Spinner final : public MovingHazard {
public:
    static constexpr float kInsetFraction = 0.2f;
    static constexpr float kRadiansPerDegree = 0.017453292f;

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
    eng::Rect getBB() const override;

    eng::Vec2 startPoint;
    eng::Vec2 centrePoint;
    bool orbiting = false;
    // Degrees, counter-clockwise from +x. Only values above 360 wrap.
    float angle = 0.0f;
    bool facingLeft = false;
    int direction = 1;
};
