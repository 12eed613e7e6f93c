#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "objects/Hazard.h"
#include "objects/MotionClock.h"

// A hazard that moves in play: rover, shooter, spinner and stomper. Its look
// hangs in `container`, scaled by NodeScale. The stage places it with
// resetToStart, starts it with the first press and stops it at game over and
// stage clear. Its motion is a plain value (HazardMotion.h) that a motion
// clock steps every frame; the node shows it.
class MovingHazard : public Hazard {
public:
    // The most a map may ask of one: far past any real stage (whose speeds
    // stay below 3 and scales near 1), close enough that a frame never has
    // to play a slam, a walk or an orbit many times over.
    static constexpr float kMaxMoveSpeed = 50.0f;
    static constexpr float kMaxNodeScale = 20.0f;

    void resetToStart() override = 0;
    void startRoving() override = 0;
    void stopRoving() override = 0;
    // One puff behind the hazard, every frame from updateEyePos.
    virtual void spitGlow();
    // The stage steps the motion itself (StageSim) and hands it over every
    // frame (follow): the hazard's own clock then never runs.
    void takeMotionFromOutside() { motionFromOutside_ = true; }

    eng::RefPtr<eng::Node> container;
    float moveSpeed = 1.0f;
    float nodeScale = 1.0f;

protected:
    // Adds the container at z 0 and builds the look into it.
    bool buildContainedLook(const std::string& bodyImage, GlowStyle style);
    // Stores speed and scale; the container takes the scale. Values that
    // would divide by zero or run a loop backwards fall back to 1.0; larger
    // ones than the limits above are held to them. Each is logged.
    void setSpeedAndScale(const char* kind, float speed, float scale);
    // The shared box: the body's box in the container, scaled and inset, then
    // carried into the parent's space.
    eng::Rect containedBodyBox(float fraction) const;
    // Starts handing every frame's time to tickMotion (a clock tagged
    // kMotionTag), anew if it ran; stopMotionClock ends that.
    void runMotionClock();
    void stopMotionClock();
    // One frame of the motion, and the node showing it.
    virtual void tickMotion(float dt) = 0;

private:
    eng::RefPtr<MotionClock> clock_;
    bool motionFromOutside_ = false;
};
