#include "objects/Rover.h"

#include "engine/CallFunc.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Speed.h"

namespace {

constexpr float kStepDuration = 0.25f;
constexpr float kRockDuration = 0.325f;
constexpr float kRockLift = 8.0f;
constexpr float kRockAngle = 5.0f;
constexpr double kWalkSecondsPerUnit = 0.01;
constexpr double kPaceFactor = 1.8;

// A forever loop run at `speed` times its own pace.
eng::RefPtr<eng::Speed> pacedLoop(const eng::RefPtr<eng::ActionInterval>& round, float speed, int tag) {
    eng::RefPtr<eng::Speed> paced = eng::Speed::create(eng::RepeatForever::create(round), speed);
    paced->setTag(tag);
    return paced;
}

} // namespace

eng::RefPtr<Rover> Rover::create() {
    return eng::create<Rover>();
}

bool Rover::init() {
    if (!MovingHazard::init()) return false;
    if (!buildContainedLook("rover-body.png", GlowStyle::Premultiplied)) return false;
    frontLeg = eng::Sprite::create("rover-leg.png");
    backLeg = eng::Sprite::create("rover-leg.png");
    if (!frontLeg || !backLeg) return false;
    container->addChild(frontLeg, kLegZ);
    container->addChild(backLeg, kLegZ);
    frontLeg->setPosition(frontLegRest());
    backLeg->setPosition(backLegRest());
    return true;
}

eng::Vec2 Rover::legRestPosition(float fromLeft) const {
    const eng::Size bodySize = body->getContentSize();
    return eng::Vec2(fromLeft, 20.0f) - eng::Vec2(bodySize.width / 2.0f, bodySize.height / 2.0f);
}

void Rover::setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale) {
    startPoint = start;
    endPoint = end;
    setSpeedAndScale("Rover", speed, scale);
}

float Rover::walkDuration() const {
    const double distance = startPoint.distance(endPoint);
    return static_cast<float>(distance * kWalkSecondsPerUnit * (1.0 / (moveSpeed * kPaceFactor)));
}

void Rover::turnAround() {
    facingLeft = !facingLeft;
    faceByFlag();
}

void Rover::faceByFlag() {
    setScaleX(facingLeft ? 1.0f : -1.0f);
}

void Rover::startRoving() {
    stopRoving();
    startWalking();
    startLegsAndRocking();
}

void Rover::startWalking() {
    const float duration = walkDuration();
    // A walk of no length would turn the rover round every frame: it steps on the spot.
    if (duration <= 0.0f) return;
    eng::RefPtr<eng::Action> walk = eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(duration, endPoint), eng::CallFunc::create([this] { turnAround(); }),
                               eng::MoveTo::create(duration, startPoint),
                               eng::CallFunc::create([this] { turnAround(); })}));
    walk->setTag(kMotionTag);
    runAction(walk);
}

void Rover::startLegsAndRocking() {
    const float pace = static_cast<float>(moveSpeed * kPaceFactor);
    const eng::Vec2 up(-5.0f, 16.0f);
    const eng::Vec2 down(-5.0f, -16.0f);
    const eng::Vec2 back(10.0f, 0.0f);
    frontLeg->runAction(pacedLoop(eng::Sequence::create({eng::MoveBy::create(kStepDuration, up),
                                                          eng::MoveBy::create(kStepDuration, down),
                                                          eng::MoveBy::create(kStepDuration, back)}),
                                  pace, kFrontLegTag));
    // A third of a cycle behind the front leg.
    backLeg->runAction(pacedLoop(eng::Sequence::create({eng::MoveBy::create(kStepDuration, back),
                                                         eng::MoveBy::create(kStepDuration, up),
                                                         eng::MoveBy::create(kStepDuration, down)}),
                                 pace, kBackLegTag));
    body->runAction(pacedLoop(
        eng::Sequence::create({eng::Spawn::create({eng::MoveBy::create(kRockDuration, eng::Vec2(0.0f, kRockLift)),
                                                   eng::RotateTo::create(kRockDuration, kRockAngle)}),
                               eng::Spawn::create({eng::MoveBy::create(kRockDuration, eng::Vec2(0.0f, -kRockLift)),
                                                   eng::RotateTo::create(kRockDuration, -kRockAngle)})}),
        pace, kBodyTag));
}

void Rover::stopRoving() {
    stopActionByTag(kMotionTag);
    frontLeg->stopActionByTag(kFrontLegTag);
    backLeg->stopActionByTag(kBackLegTag);
    body->stopActionByTag(kBodyTag);
}

void Rover::resetToStart() {
    stopRoving();
    setPosition(startPoint);
    facingLeft = startPoint.x > endPoint.x;
    faceByFlag();
    frontLeg->setPosition(frontLegRest());
    backLeg->setPosition(backLegRest());
    body->setPosition(eng::Vec2());
    body->setRotation(0.0f);
}

void Rover::updateEyePos(eng::Vec2 target) {
    aimEye(target, *container);
    spitGlow();
}

eng::Rect Rover::getBB() const {
    return containedBodyBox(kInsetFraction);
}
