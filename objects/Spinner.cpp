#include "objects/Spinner.h"

#include <cmath>

#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Speed.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;
constexpr float kBodyTurnSeconds = 3.5f;

} // namespace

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
}

void Spinner::spinMove(float dt) {
    if (!orbiting) return;
    const float delta = static_cast<float>(360.0 * dt * (1.0 / (moveSpeed + moveSpeed)));
    angle += static_cast<float>(direction) * delta;
    if (angle > 360.0f) angle -= 360.0f;
    const float radius = startPoint.distance(centrePoint);
    const float radians = angle * kRadiansPerDegree;
    setPosition(centrePoint.x + radius * std::cos(radians), centrePoint.y + radius * std::sin(radians));
}

void Spinner::startRoving() {
    stopRoving();
    orbiting = true;
    eng::RefPtr<eng::Action> turn =
        eng::Speed::create(eng::RepeatForever::create(eng::RotateBy::create(kBodyTurnSeconds, -360.0f)),
                           moveSpeed + moveSpeed);
    turn->setTag(kBodyTag);
    body->runAction(turn);
}

void Spinner::stopRoving() {
    stopActionByTag(kMotionTag);
    body->stopActionByTag(kBodyTag);
    orbiting = false;
}

void Spinner::resetToStart() {
    stopRoving();
    setPosition(startPoint);
    // 180 with the centre to the right of the start, 0 to its left, 90 straight above or below.
    angle = static_cast<float>(std::atan2(centrePoint.x - startPoint.x, 0.0) * kDegreesPerRadian) + 90.0f;
    orbiting = true;
    spinMove(0.0f);
    orbiting = false;
    facingLeft = startPoint.x > centrePoint.x;
    setScaleX(facingLeft ? 1.0f : -1.0f);
    body->setPosition(eng::Vec2());
    body->setRotation(0.0f);
}

void Spinner::updateEyePos(eng::Vec2 target, float dt) {
    aimEye(target, *container);
    spitGlow();
    spinMove(dt);
}

eng::Rect Spinner::getBB() const {
    return containedBodyBox(kInsetFraction);
}
