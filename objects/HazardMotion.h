#pragma once

#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "objects/MotionTiming.h"

// The motion of the moving hazards as plain values: where each is, which way
// it faces, how its body rocks or turns (the body sets the contact box), all
// stepped by the stage clock. No node, action or singleton: a motion can be
// copied and stepped on its own. The hazard nodes show it (MovingHazard).
//
// Each motion is placed once, reset at every attempt, started by the first
// press and stopped at a death or the clear. advance() is one frame of the
// clock and says what happened in it, for the node's effects.

// The contact boxes: a body's box grown to the hazard's scale about the
// origin, then inset on every side by a share of the scaled width.
namespace hazardbox {

inline constexpr float kSpikeInset = 0.25f;
inline constexpr float kShooterInset = 0.25f;
inline constexpr float kRoverInset = 0.2f;
inline constexpr float kSpinnerInset = 0.2f;
inline constexpr float kStomperInset = 0.225f;

// (x, y, W, H) grown to `scale` about the origin, then inset on every side
// by `fraction` of the scaled width.
inline eng::Rect scaledInset(const eng::Rect& reference, float scale, float fraction) {
    const float width = reference.size.width;
    const float height = reference.size.height;
    const float scaledWidth = width * scale;
    const float inset = scaledWidth * fraction;
    const float growth = (scaledWidth - width) / 2.0f;
    return eng::Rect(reference.origin.x + inset - growth, reference.origin.y + inset - growth,
                     width - 2.0f * inset + 2.0f * growth, height - 2.0f * inset + 2.0f * growth);
}

} // namespace hazardbox

// What a frame of motion brought about.
struct MotionEvents {
    // A rover turned round.
    bool turned = false;
    // A shot burst at its end point.
    bool shotBurst = false;
    // A stomper arrived at an end: downward (a floor) or upward (a ceiling).
    bool arrivedDown = false;
    bool arrivedUp = false;
};

// Walks from start to end and back, turning round at each end; its body
// rocks up and down and tilts while it walks.
class RoverMotion final {
public:
    void place(eng::Vec2 start, eng::Vec2 end, float speed);
    void reset();
    void start();
    void stop();
    MotionEvents advance(float dt);

    eng::Vec2 position() const { return position_; }
    bool facingLeft() const { return facingLeft_; }
    bool walking() const { return walking_; }
    eng::Vec2 bodyOffset() const { return bodyOffset_; }
    float bodyRotation() const { return bodyRotation_; }
    // Seconds for one walk from end to end: 180 x MoveSpeed units per second.
    float walkDuration() const;

private:
    struct WalkLegs;
    struct RockLegs;

    eng::Vec2 start_;
    eng::Vec2 end_;
    float speed_ = 1.0f;
    float pace_ = 1.0f;
    eng::Vec2 position_;
    bool facingLeft_ = true;
    bool walking_ = false;
    bool rocking_ = false;
    motion::LegLoop<4> walk_;
    eng::Vec2 walkFrom_;
    motion::LegLoop<2> rock_;
    eng::Vec2 bodyOffset_;
    float bodyRotation_ = 0.0f;
    // The rock's lift and tilt where the current half began, and the tilt's turn.
    eng::Vec2 liftStart_;
    eng::Vec2 liftLast_;
    float tiltStart_ = 0.0f;
    float tiltTurn_ = 0.0f;
    std::array<bool, 2> rockPartDone_{};
};

// A still launcher whose shot flies to the end point, bursts there, jumps
// back and waits, over and over; the first flight waits out the start delay.
class ShooterMotion final {
public:
    enum class Phase { Idle, Waiting, Flying };

    void place(eng::Vec2 start, eng::Vec2 end, float speed, float delay);
    void reset();
    void start();
    void stop();
    MotionEvents advance(float dt);

    eng::Vec2 shot() const { return shot_; }
    Phase phase() const { return phase_; }

private:
    struct WaitLegs;
    struct FlightLegs;
    void beginFlight();

    eng::Vec2 start_;
    eng::Vec2 end_;
    float speed_ = 1.0f;
    float delay_ = 0.0f;
    eng::Vec2 shot_;
    Phase phase_ = Phase::Idle;
    // A flight begun in the middle of a frame moves from the next one.
    bool flightFresh_ = false;
    motion::LegSequence<2> wait_;
    motion::LegLoop<4> flight_;
    eng::Vec2 flightFrom_;
};

// Circles a centre at a fixed radius, a full turn every 2 x MoveSpeed
// seconds, while its body turns. The orbit is stepped with the player's step
// (orbit()), the body's turn with the clock (advance()).
class SpinnerMotion final {
public:
    static constexpr float kRadiansPerDegree = 0.017453292f;

    void place(eng::Vec2 start, eng::Vec2 centre, float speed, int direction);
    void reset();
    void start();
    void stop();
    void orbit(float dt);
    MotionEvents advance(float dt);

    eng::Vec2 position() const { return position_; }
    bool orbiting() const { return orbiting_; }
    float angle() const { return angle_; }
    bool facingLeft() const { return facingLeft_; }
    float bodyRotation() const { return bodyRotation_; }

private:
    eng::Vec2 start_;
    eng::Vec2 centre_;
    float speed_ = 1.0f;
    int direction_ = 1;
    eng::Vec2 position_;
    bool orbiting_ = false;
    // Degrees, counter-clockwise from +x. Only values above 360 wrap.
    float angle_ = 0.0f;
    bool facingLeft_ = false;
    bool turning_ = false;
    motion::Interval turn_;
    float turnStart_ = 0.0f;
    float bodyRotation_ = 0.0f;
};

// Slams from start to end and back, easing in; at each arrival it bounces
// off the end and waits.
class StomperMotion final {
public:
    static constexpr float kBounceHeight = 35.0f;

    void place(eng::Vec2 start, eng::Vec2 end, float speed);
    void reset();
    void start();
    // A bounce under way finishes by itself.
    void stop();
    MotionEvents advance(float dt);

    eng::Vec2 position() const { return position_; }
    bool slamming() const { return slamming_; }
    // True while the current slam goes down.
    bool movingDown() const { return movingDown_; }
    float slamDuration() const;
    float pauseDuration() const;
    float bounceDuration() const;

private:
    struct SlamLegs;
    void arrive(MotionEvents& events);
    void advanceBounce(float dt);

    eng::Vec2 start_;
    eng::Vec2 end_;
    float speed_ = 1.0f;
    eng::Vec2 position_;
    bool movingDown_ = true;
    bool slamming_ = false;
    motion::LegLoop<6> slams_;
    eng::Vec2 slamFrom_;
    bool bouncing_ = false;
    bool bounceFresh_ = false;
    bool bounceUp_ = false;
    motion::Interval bounce_;
    eng::Vec2 bounceStart_;
    eng::Vec2 bounceLast_;
};
