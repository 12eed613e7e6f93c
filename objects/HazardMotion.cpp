/*
 * Steps the four moving hazards as plain values. Except for the spinner, a motion hands a small
 * legs object to its timeline, whose begin, at and end calls write straight into the motion and
 * its events. place() comes first, since the durations divide by the speed, which must not be
 * zero. reset() then restores the start pose that start() leaves alone, and stop() freezes a
 * motion where it is, apart from a stomper's bounce. Effects started within a step are held back
 * until the next one by a "fresh" flag.
 */
#include "objects/HazardMotion.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/actions/RotateTo.h"

namespace {

// Rover: a walk takes 0.01 s a unit at MoveSpeed 1 / 1.8; the body rocks
// 8 units up and down and 5 degrees either way in 0.325 s halves.
constexpr double kWalkSecondsPerUnit = 0.01;
constexpr double kRoverPaceFactor = 1.8;
constexpr float kRockDuration = 0.325f;
constexpr float kRockLift = 8.0f;
constexpr float kRockAngle = 5.0f;

// Shooter: the pause at the launcher is half the speed, in seconds.
constexpr float kShotPauseShare = 0.5f;

// Spinner: the body turns once every 3.5 s at speed 1/2.
constexpr double kDegreesPerRadian = 57.29578;
constexpr float kBodyTurnSeconds = 3.5f;
constexpr float kBodyTurn = -360.0f;

// Stomper: half a rover's walk over the same distance; the wait and the
// bounce follow the speed.
constexpr double kSlamSecondsPerUnit = 0.005;
constexpr double kStomperPaceFactor = 1.8;
constexpr double kPauseOffset = 1.8;
constexpr double kBounceShare = 0.75;

// The move of a leg from `from` to `to` at progress t, exact at the end.
eng::Vec2 between(eng::Vec2 from, eng::Vec2 to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

} // namespace

// ------------------------------------------------------------------ rover

struct RoverMotion::WalkLegs {
    RoverMotion& m;
    MotionEvents& events;
    // Legs 0 and 2 walk out and back; legs 1 and 3 have no length and do their work, the turn, in
    // end().
    eng::Vec2 target(std::size_t leg) const { return leg == 0 ? m.end_ : m.start_; }
    void begin(std::size_t leg) {
        if (leg == 0 || leg == 2) m.walkFrom_ = m.position_;
    }
    void at(std::size_t leg, float t) { m.position_ = between(m.walkFrom_, target(leg), t); }
    void end(std::size_t leg) {
        if (leg == 0 || leg == 2) {
            // Landing exactly on the target keeps rounding from piling up round after round.
            m.position_ = target(leg);
            return;
        }
        m.facingLeft_ = !m.facingLeft_;
        events.turned = true;
    }
};

// Each half of the rock is a lift and a tilt at once.
struct RoverMotion::RockLegs {
    RoverMotion& m;
    float lift(std::size_t leg) const { return leg == 0 ? kRockLift : -kRockLift; }
    float tilt(std::size_t leg) const { return leg == 0 ? kRockAngle : -kRockAngle; }
    void begin(std::size_t leg) {
        m.rockPartDone_ = {false, false};
        m.liftStart_ = m.bodyOffset_;
        m.liftLast_ = m.bodyOffset_;
        m.tiltStart_ = m.bodyRotation_;
        // The first half turns 5 degrees from rest; later halves swing the full 10, from 5 to -5
        // and back.
        m.tiltTurn_ = eng::RotateTo::shortestTurn(m.bodyRotation_, tilt(leg));
    }
    void at(std::size_t leg, float t) { place(leg, t); }
    void end(std::size_t leg) { place(leg, 1.0f); }
    void place(std::size_t leg, float t) {
        const bool finishAll = t >= 1.0f;
        const float now = t * kRockDuration;
        for (std::size_t part = 0; part < 2; ++part) {
            if (m.rockPartDone_[part]) continue;
            float progress = now / kRockDuration;
            // A t just under 1 can round up to the full duration here. The part then counts as
            // finished, and its flag keeps later calls in the same half from moving it again.
            if (finishAll || now >= kRockDuration) {
                m.rockPartDone_[part] = true;
                progress = 1.0f;
            }
            if (part == 0) {
                // The lift is relative, 0 to 8 and back to 0, while the tilt goes to fixed angles.
                // Starting again without reset() from an offset of 4 would therefore rock the body
                // between 4 and 12. Any change made to the offset since the last step is taken
                // into the start point.
                m.liftStart_ += m.bodyOffset_ - m.liftLast_;
                m.bodyOffset_ = m.liftStart_ + eng::Vec2(0.0f, lift(leg)) * progress;
                m.liftLast_ = m.bodyOffset_;
            } else {
                m.bodyRotation_ = progress == 1.0f ? tilt(leg) : m.tiltStart_ + m.tiltTurn_ * progress;
            }
        }
    }
};

void RoverMotion::place(eng::Vec2 start, eng::Vec2 end, float speed) {
    start_ = start;
    end_ = end;
    speed_ = speed;
    // Scales the rock's clock only: at speed 1 a 0.325 s half plays in about 0.18 s.
    pace_ = static_cast<float>(speed_ * kRoverPaceFactor);
    const float walk = walkDuration();
    walk_ = motion::LegLoop<4>({walk, 0.0f, walk, 0.0f});
    rock_ = motion::LegLoop<2>({kRockDuration, kRockDuration});
}

float RoverMotion::walkDuration() const {
    const double distance = start_.distance(end_);
    // For example, 360 units at speed 1 take 360 x 0.01 / 1.8 = 2 s.
    return static_cast<float>(distance * kWalkSecondsPerUnit * (1.0 / (speed_ * kRoverPaceFactor)));
}

void RoverMotion::reset() {
    stop();
    position_ = start_;
    // A straight vertical walk has equal x and so starts facing right.
    facingLeft_ = start_.x > end_.x;
    bodyOffset_ = eng::Vec2();
    bodyRotation_ = 0.0f;
}

void RoverMotion::start() {
    stop();
    // A walk of no length would turn the rover round every frame: it steps on the spot.
    walking_ = walkDuration() > 0.0f;
    walk_.restart();
    rocking_ = true;
    rock_.restart();
}

void RoverMotion::stop() {
    walking_ = false;
    rocking_ = false;
}

MotionEvents RoverMotion::advance(float dt) {
    MotionEvents events;
    if (walking_) {
        WalkLegs legs{*this, events};
        walk_.advance(dt, legs);
    }
    if (rocking_) {
        RockLegs legs{*this};
        rock_.advance(dt * pace_, legs);
    }
    return events;
}

// ------------------------------------------------------------------ shooter

struct ShooterMotion::WaitLegs {
    ShooterMotion& m;
    void begin(std::size_t) {}
    void at(std::size_t, float) {}
    void end(std::size_t leg) {
        if (leg == 1) {
            m.beginFlight();
            // The flight begins inside this frame's wait step; without the flag advance() would go
            // on to spend the whole dt on it a second time.
            m.flightFresh_ = true;
        }
    }
};

// Out to the end point, burst, back at once, wait.
struct ShooterMotion::FlightLegs {
    ShooterMotion& m;
    MotionEvents& events;
    void begin(std::size_t leg) {
        if (leg == 0 || leg == 2) m.flightFrom_ = m.shot_;
    }
    void at(std::size_t leg, float t) {
        // Only leg 0 moves the shot. Leg 1 reports the burst before leg 2 jumps back, and leg 3
        // waits at the launcher.
        if (leg == 0) m.shot_ = between(m.flightFrom_, m.end_, t);
    }
    void end(std::size_t leg) {
        if (leg == 0) m.shot_ = m.end_;
        if (leg == 1) events.shotBurst = true;
        if (leg == 2) m.shot_ = m.start_;
    }
};

void ShooterMotion::place(eng::Vec2 start, eng::Vec2 end, float speed, float delay) {
    start_ = start;
    end_ = end;
    speed_ = speed;
    delay_ = delay;
    wait_ = motion::LegSequence<2>({delay_, 0.0f});
    // The flight time ignores the distance; the pause at the launcher grows with speed.
    flight_ = motion::LegLoop<4>({1.0f / speed_, 0.0f, 0.0f, speed_ * kShotPauseShare});
}

void ShooterMotion::reset() {
    stop();
    shot_ = start_;
}

void ShooterMotion::start() {
    stop();
    // With no delay the flight is not marked fresh, so it moves in the very next advance().
    if (delay_ <= 0.0f) {
        beginFlight();
        return;
    }
    phase_ = Phase::Waiting;
    wait_.restart();
}

void ShooterMotion::beginFlight() {
    phase_ = Phase::Flying;
    flight_.restart();
}

void ShooterMotion::stop() {
    phase_ = Phase::Idle;
    flightFresh_ = false;
}

MotionEvents ShooterMotion::advance(float dt) {
    MotionEvents events;
    if (phase_ == Phase::Waiting) {
        WaitLegs legs{*this};
        wait_.advance(dt, legs);
    }
    if (phase_ == Phase::Flying && !flightFresh_) {
        FlightLegs legs{*this, events};
        flight_.advance(dt, legs);
    }
    flightFresh_ = false;
    return events;
}

// ------------------------------------------------------------------ spinner

void SpinnerMotion::place(eng::Vec2 start, eng::Vec2 centre, float speed, int direction) {
    start_ = start;
    centre_ = centre;
    speed_ = speed;
    direction_ = direction;
}

void SpinnerMotion::orbit(float dt) {
    if (!orbiting_) return;
    // At speed 1 this is 180 degrees a second, a full turn in 2 s; a higher speed makes the orbit
    // slower.
    const float delta = static_cast<float>(360.0 * dt * (1.0 / (speed_ + speed_)));
    angle_ += static_cast<float>(direction_) * delta;
    if (angle_ > 360.0f) angle_ -= 360.0f;
    // The radius comes from the placed points, not the current position, so it cannot drift.
    const float radius = start_.distance(centre_);
    const float radians = angle_ * kRadiansPerDegree;
    position_ = eng::Vec2(centre_.x + radius * std::cos(radians), centre_.y + radius * std::sin(radians));
}

void SpinnerMotion::reset() {
    stop();
    position_ = start_;
    // 180 with the centre to the right of the start, 0 to its left, 90 straight above or below.
    angle_ = static_cast<float>(std::atan2(centre_.x - start_.x, 0.0) * kDegreesPerRadian) + 90.0f;
    // orbit() does nothing unless orbiting_ is set, so it is raised for one zero step that puts
    // position_ on the circle at angle_. With the centre 100 to the right, angle 180 gives
    // centre.x - 100, the start again.
    orbiting_ = true;
    orbit(0.0f);
    orbiting_ = false;
    facingLeft_ = start_.x > centre_.x;
    bodyRotation_ = 0.0f;
}

void SpinnerMotion::start() {
    stop();
    orbiting_ = true;
    turning_ = true;
    turn_ = motion::Interval(kBodyTurnSeconds);
    turnStart_ = bodyRotation_;
}

void SpinnerMotion::stop() {
    orbiting_ = false;
    turning_ = false;
}

MotionEvents SpinnerMotion::advance(float dt) {
    if (!turning_) return {};
    // Here a higher speed turns the body faster: 3.5 s a turn at speed 1/2, 1.75 s at speed 1.
    const float scaled = dt * (speed_ + speed_);
    bodyRotation_ = turnStart_ + kBodyTurn * turn_.advance(scaled);
    // Time left over from a finished turn goes into the next, so long frames lose no rotation: 0.5
    // s carried over adds about -51 degrees. The round limit bounds the work of one step. The
    // angle is not wrapped and keeps falling by 360 a turn until reset().
    for (int round = 0; round < motion::LegLoop<1>::kMaxRoundsPerStep && turn_.done(); ++round) {
        const float carried = turn_.overshoot();
        turnStart_ = bodyRotation_;
        turn_.restart();
        if (carried <= 0.0f || turn_.length() <= 0.0f) break;
        bodyRotation_ = turnStart_ + kBodyTurn * turn_.advance(carried);
    }
    return {};
}

// ------------------------------------------------------------------ stomper

struct StomperMotion::SlamLegs {
    StomperMotion& m;
    MotionEvents& events;
    // Legs 0 to 2 are the slam to the end, the arrival and the pause; legs 3 to 5 do the same back
    // to the start.
    eng::Vec2 target(std::size_t leg) const { return leg == 0 ? m.end_ : m.start_; }
    void begin(std::size_t leg) {
        if (leg == 0 || leg == 3) m.slamFrom_ = m.position_;
    }
    void at(std::size_t leg, float t) {
        if (leg == 0 || leg == 3) m.position_ = between(m.slamFrom_, target(leg), eng::ease(eng::Easing::QuarticIn, t));
    }
    void end(std::size_t leg) {
        if (leg == 0 || leg == 3) m.position_ = target(leg);
        if (leg == 1 || leg == 4) m.arrive(events);
    }
};

void StomperMotion::place(eng::Vec2 start, eng::Vec2 end, float speed) {
    start_ = start;
    end_ = end;
    speed_ = speed;
    const float slam = slamDuration();
    const float pause = pauseDuration();
    slams_ = motion::LegLoop<6>({slam, 0.0f, pause, slam, 0.0f, pause});
    bounce_ = motion::Interval(bounceDuration());
}

float StomperMotion::slamDuration() const {
    const double distance = start_.distance(end_);
    // For example, 360 units at speed 1 take 360 x 0.005 / 1.8 = 1 s.
    return static_cast<float>(distance * kSlamSecondsPerUnit * (1.0 / (speed_ * kStomperPaceFactor)));
}

float StomperMotion::pauseDuration() const {
    return static_cast<float>(1.0 / (speed_ + kPauseOffset));
}

float StomperMotion::bounceDuration() const {
    // Three quarters of the pause, so the hop has time to finish before the next slam: at speed
    // 0.7 the pause is 0.4 s and the bounce 0.3 s.
    return static_cast<float>(kBounceShare / (speed_ + kPauseOffset));
}

void StomperMotion::reset() {
    stop();
    // A bounce still under way would carry its lift over to the start point.
    bouncing_ = false;
    bounceFresh_ = false;
    position_ = start_;
    // arrive() flips this at each end, so it must be set afresh for every attempt. Equal heights
    // count as moving up.
    movingDown_ = start_.y > end_.y;
}

void StomperMotion::start() {
    stop();
    slamming_ = true;
    slams_.restart();
}

void StomperMotion::stop() {
    slamming_ = false;
}

// Up off the floor after a downward slam, down off the ceiling after an
// upward one. A bounce always ends before the next arrival.
void StomperMotion::arrive(MotionEvents& events) {
    if (movingDown_) {
        events.arrivedDown = true;
    } else {
        events.arrivedUp = true;
    }
    // Flipped after the event is reported, as the event names the slam just ended. bounceUp_ below
    // reads the new value: after a downward slam it is true.
    movingDown_ = !movingDown_;
    if (bouncing_) return;
    bouncing_ = true;
    bounceFresh_ = true;
    bounceUp_ = !movingDown_;
    bounce_.restart();
    bounceStart_ = position_;
    bounceLast_ = position_;
}

void StomperMotion::advanceBounce(float dt) {
    const float t = bounce_.advance(dt);
    const float height = bounceUp_ ? kBounceHeight : -kBounceHeight;
    const float hop = std::fmod(t * 1.0f, 1.0f);
    // A parabola that is 0 at both ends and full height halfway: for 35, t = 0.25 gives 26.25 and
    // t = 0.5 gives 35.
    const float lift = t == 1.0f ? 0.0f : height * 4.0f * hop * (1.0f - hop);
    // Whatever moved the stomper since the last bounce step shifts the hop's base along; during
    // the pause that difference is 0.
    bounceStart_ += position_ - bounceLast_;
    position_ = bounceStart_ + eng::Vec2(0.0f * t, 0.0f * t + lift);
    bounceLast_ = position_;
    if (bounce_.done()) bouncing_ = false;
}

MotionEvents StomperMotion::advance(float dt) {
    MotionEvents events;
    if (slamming_) {
        SlamLegs legs{*this, events};
        slams_.advance(dt, legs);
    }
    // Runs after the slam, whose position it builds on, and outside the slamming check, so that a
    // hop in progress at stop() still comes back to its base.
    if (bouncing_ && !bounceFresh_) advanceBounce(dt);
    bounceFresh_ = false;
    return events;
}
