/*
 * Moves the node up and down by a StomperMotion and throws sparks at either end. Both the clock's
 * ticks and motions stepped elsewhere pass through follow, which stores the motion, shows it and
 * then answers its arrival events. stopRoving stops the motion but not the clock; resetToStart
 * ends both.
 */
#include "objects/Stomper.h"

#include "engine/core/Random.h"

namespace {

constexpr float kBurstOffset = 50.0f;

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
    motion_.place(start, end, moveSpeed);
}

float Stomper::slamDuration() const {
    return motion_.slamDuration();
}

float Stomper::pauseDuration() const {
    return motion_.pauseDuration();
}

float Stomper::bounceDuration() const {
    return motion_.bounceDuration();
}

// The clock keeps running after a stop, for a bounce under way.
void Stomper::startRoving() {
    stopRoving();
    motion_.start();
    runMotionClock();
}

void Stomper::tickMotion(float dt) {
    follow(motion_, motion_.advance(dt));
}

void Stomper::follow(const StomperMotion& motion, const MotionEvents& events) {
    motion_ = motion;
    // Comes before the bursts, which take their place from the node's position.
    show();
    if (events.arrivedDown) btmBangEFX();
    if (events.arrivedUp) topBangEFX();
}

void Stomper::stopRoving() {
    motion_.stop();
}

void Stomper::resetToStart() {
    stopRoving();
    // Ends the clock that stopRoving leaves running; otherwise tickMotion would go on stepping the
    // motion after the reset.
    stopAllActions();
    motion_.reset();
    show();
    body->setPosition(eng::Vec2());
    body->setRotation(0.0f);
}

void Stomper::show() {
    setPosition(motion_.position());
    movingDown = motion_.movingDown();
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
        // `side` is the height from the node's origin: at y 300 a burst from below starts at 250,
        // one from above at 350.
        const eng::Vec2 at = getPosition() + eng::Vec2(static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 100) - 50), side);
        const float driftX = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 200) - 100);
        // NodeScale stretches only the random part: a draw of 10 gives 1.25 at scale 1 and 1.75 at
        // scale 2.
        const float endScale = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 15)) * 0.05f * nodeScale + 0.75f;
        launchSpark(*layer, at, eng::Vec2(driftX, 0.0f), endScale);
    }
}

void Stomper::updateEyePos(eng::Vec2 target) {
    aimEye(target, *this);
    spitGlow();
}

eng::Rect Stomper::getBB() const {
    // The box goes by the node's position, so it is as recent as the last show.
    return containedBodyBox(kInsetFraction);
}
