#include "objects/Stomper.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/JumpBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "objects/RandomDraw.h"

namespace {

constexpr double kSlamSecondsPerUnit = 0.005;
constexpr double kPaceFactor = 1.8;
constexpr double kPauseOffset = 1.8;
constexpr double kBounceShare = 0.75;
constexpr float kBurstOffset = 50.0f;

eng::RefPtr<eng::ActionInterval> slamTo(float duration, eng::Vec2 point) {
    return eng::EaseAction::create(eng::MoveTo::create(duration, point), eng::Easing::QuarticIn);
}

} // namespace

eng::RefPtr<Stomper> Stomper::create() {
    return eng::create<Stomper>();
}

bool Stomper::init() {
    if (!MovingHazard::init()) return false;
    return buildContainedLook("stomper-body.png", GlowStyle::Premultiplied);
}

void Stomper::setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale) {
    startPoint = start;
    endPoint = end;
    setSpeedAndScale("Stomper", speed, scale);
    // Their length follows the speed.
    bounceUp_.reset();
    bounceDown_.reset();
}

float Stomper::slamDuration() const {
    const double distance = startPoint.distance(endPoint);
    return static_cast<float>(distance * kSlamSecondsPerUnit * (1.0 / (moveSpeed * kPaceFactor)));
}

float Stomper::pauseDuration() const {
    return static_cast<float>(1.0 / (moveSpeed + kPauseOffset));
}

float Stomper::bounceDuration() const {
    return static_cast<float>(kBounceShare / (moveSpeed + kPauseOffset));
}

void Stomper::startRoving() {
    stopRoving();
    const float slam = slamDuration();
    const float pause = pauseDuration();
    eng::RefPtr<eng::Action> slams = eng::RepeatForever::create(eng::Sequence::create(
        {slamTo(slam, endPoint), eng::CallFunc::create([this] { arrive(); }), eng::DelayTime::create(pause),
         slamTo(slam, startPoint), eng::CallFunc::create([this] { arrive(); }), eng::DelayTime::create(pause)}));
    slams->setTag(kMotionTag);
    runAction(slams);
}

void Stomper::arrive() {
    if (movingDown) {
        btmBangEFX();
        movingDown = false;
    } else {
        topBangEFX();
        movingDown = true;
    }
    // Up off the floor after a downward slam, down off the ceiling after an upward one.
    runAction(bounce(!movingDown));
}

eng::RefPtr<eng::JumpBy> Stomper::bounce(bool up) {
    eng::RefPtr<eng::JumpBy>& kept = up ? bounceUp_ : bounceDown_;
    if (!kept) {
        kept = eng::JumpBy::create(bounceDuration(), eng::Vec2(), up ? kBounceHeight : -kBounceHeight, 1);
    }
    return kept;
}

void Stomper::stopRoving() {
    stopActionByTag(kMotionTag);
    body->stopActionByTag(kBodyTag);
}

void Stomper::resetToStart() {
    stopRoving();
    // A bounce still under way would carry its lift over to the start point.
    stopAllActions();
    setPosition(startPoint);
    body->setPosition(eng::Vec2());
    body->setRotation(0.0f);
    movingDown = startPoint.y > endPoint.y;
}

void Stomper::topBangEFX() {
    burst(kBurstOffset);
}

void Stomper::btmBangEFX() {
    burst(-kBurstOffset);
}

void Stomper::burst(float side) {
    eng::Node* layer = getParent();
    if (layer == nullptr) return;
    for (int i = 0; i < kSparksPerBurst; ++i) {
        const eng::Vec2 at = getPosition() + eng::Vec2(static_cast<float>(drawBelow(100) - 50), side);
        const float driftX = static_cast<float>(drawBelow(200) - 100);
        const float endScale = static_cast<float>(drawBelow(15)) * 0.05f * nodeScale + 0.75f;
        launchSpark(*layer, at, eng::Vec2(driftX, 0.0f), endScale);
    }
}

void Stomper::updateEyePos(eng::Vec2 target) {
    aimEye(target, *this);
    spitGlow();
}

eng::Rect Stomper::getBB() const {
    return containedBodyBox(kInsetFraction);
}
