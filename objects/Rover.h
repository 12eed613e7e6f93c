#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/core/Vec2.h"
#include "objects/HazardMotion.h"
#include "objects/MovingHazard.h"

// Walks back and forth between a start and an end point, turning round at
// each end, its legs stepping and its body rocking (RoverMotion; the legs
// are only for the look). The art faces left; a
// horizontal scale of -1 makes it face right.
class Rover final : public MovingHazard {
public:
    static constexpr float kInsetFraction = hazardbox::kRoverInset;
    static constexpr int kLegZ = -1;

    static eng::RefPtr<Rover> create();
    bool init() override;

    void setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale);
    void resetToStart() override;
    void startRoving() override;
    void stopRoving() override;

    void updateEyePos(eng::Vec2 target);
    void frameUpdate(eng::Vec2 target, float) override { updateEyePos(target); }
    eng::Rect getBB() const override;

    // Where a leg rests: `fromLeft` units from the body's left edge, 20 above its bottom.
    eng::Vec2 legRestPosition(float fromLeft) const;
    eng::Vec2 frontLegRest() const { return legRestPosition(20.0f); }
    eng::Vec2 backLegRest() const { return legRestPosition(80.0f); }

    eng::RefPtr<eng::Sprite> frontLeg;
    eng::RefPtr<eng::Sprite> backLeg;
    const RoverMotion& motion() const { return motion_; }
    // Shows a motion stepped elsewhere.
    void follow(const RoverMotion& motion, const MotionEvents& events);

    eng::Vec2 startPoint;
    eng::Vec2 endPoint;
    // As the motion shows it.
    bool facingLeft = true;

protected:
    void tickMotion(float dt) override;

private:
    void show();
    void startLegs();

    RoverMotion motion_;
};
