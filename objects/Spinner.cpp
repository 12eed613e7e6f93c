/*
 * Circles a centre while its body turns, on two separate paths. The frame update steps the orbit
 * through spinMove and show, while the motion clock's tickMotion turns the body. A motion handed
 * to follow shows both at once.
 */
#include "objects/Spinner.h"

eng::RefPtr<Spinner> Spinner::create() {
    return eng::create<Spinner>();
}

bool Spinner::init() {
    if (!MovingHazard::init()) return false;
    return buildContainedLook("spinner-body.png", GlowStyle::Premultiplied);
}

void Spinner::setStartEndPoint(eng::Vec2 start, eng::Vec2 centre, float speed, float scale, int turnDirection) {
    startPoint = start;
    centrePoint = centre;
    direction = turnDirection;
    setSpeedAndScale("Spinner", speed, scale);
    motion_.place(start, centre, moveSpeed, direction);
}

void Spinner::spinMove(float dt) {
    motion_.orbit(dt);
    show();
}

void Spinner::startRoving() {
    stopRoving();
    motion_.start();
    runMotionClock();
    // Copied by hand, since show, which also mirrors this flag, is not called on a start.
    orbiting = motion_.orbiting();
}

void Spinner::tickMotion(float dt) {
    motion_.advance(dt);
    // Only the rotation is written here; place and facing are left to show after an orbit step.
    body->setRotation(motion_.bodyRotation());
}

void Spinner::follow(const SpinnerMotion& motion, const MotionEvents&) {
    motion_ = motion;
    show();
    body->setRotation(motion_.bodyRotation());
}

void Spinner::stopRoving() {
    motion_.stop();
    stopMotionClock();
    orbiting = motion_.orbiting();
}

void Spinner::resetToStart() {
    stopRoving();
    motion_.reset();
    show();
    // show places the node but not the body inside it, so the body is set back separately.
    body->setPosition(eng::Vec2());
    body->setRotation(motion_.bodyRotation());
}

void Spinner::show() {
    setPosition(motion_.position());
    orbiting = motion_.orbiting();
    angle = motion_.angle();
    facingLeft = motion_.facingLeft();
    setScaleX(facingLeft ? 1.0f : -1.0f);
}

void Spinner::updateEyePos(eng::Vec2 target, float dt) {
    aimEye(target, *container);
    spitGlow();
    spinMove(dt);
}

eng::Rect Spinner::getBB() const {
    return containedBodyBox(kInsetFraction);
}
