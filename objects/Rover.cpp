/*
 * Walks the whole node along a RoverMotion and steps two leg sprites for the look. Each tick, or a
 * motion handed to follow, ends in show, which copies the motion's state onto the node and the
 * body. The legs run on their own looping actions, tied to the motion only by moveSpeed and by
 * starting and stopping together.
 */
#include "objects/Rover.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"

namespace {

constexpr float kStepDuration = 0.25f;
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
    // Turns a point measured from the body's bottom left corner into one measured from its centre:
    // with a body of 100 x 60 the front leg rests at (20, 20) - (50, 30) = (-30, -10).
    return eng::Vec2(fromLeft, 20.0f) - eng::Vec2(bodySize.width / 2.0f, bodySize.height / 2.0f);
}

void Rover::setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale) {
    startPoint = start;
    endPoint = end;
    setSpeedAndScale("Rover", speed, scale);
    // Takes moveSpeed and not `speed`, so the motion gets the checked value.
    motion_.place(start, end, moveSpeed);
}

void Rover::startRoving() {
    // Ends the leg loops of an earlier start; a second pair on top would add its moves to theirs.
    stopRoving();
    motion_.start();
    runMotionClock();
    startLegs();
}

void Rover::tickMotion(float dt) {
    motion_.advance(dt);
    show();
}

void Rover::follow(const RoverMotion& motion, const MotionEvents&) {
    motion_ = motion;
    show();
}

// The art faces left; a horizontal scale of -1 faces it right.
void Rover::show() {
    setPosition(motion_.position());
    facingLeft = motion_.facingLeft();
    // NodeScale sits on the container, so writing the node's own x scale turns the look round
    // without losing its size.
    setScaleX(facingLeft ? 1.0f : -1.0f);
    body->setPosition(motion_.bodyOffset());
    body->setRotation(motion_.bodyRotation());
}

void Rover::startLegs() {
    // A round is three steps of 0.25 s, 0.75 s in all; at moveSpeed 1 the pace is 1.8, so it plays
    // in about 0.42 s.
    const float pace = static_cast<float>(moveSpeed * kPaceFactor);
    const eng::Vec2 up(-5.0f, 16.0f);
    const eng::Vec2 down(-5.0f, -16.0f);
    const eng::Vec2 back(10.0f, 0.0f);
    // The three moves add up to (0, 0), so the leg comes back to where it began each round and
    // does not creep away from the body.
    frontLeg->runAction(pacedLoop(eng::Sequence::create({eng::MoveBy::create(kStepDuration, up),
                                                          eng::MoveBy::create(kStepDuration, down),
                                                          eng::MoveBy::create(kStepDuration, back)}),
                                  pace, kFrontLegTag));
    // A third of a cycle behind the front leg.
    backLeg->runAction(pacedLoop(eng::Sequence::create({eng::MoveBy::create(kStepDuration, back),
                                                         eng::MoveBy::create(kStepDuration, up),
                                                         eng::MoveBy::create(kStepDuration, down)}),
                                 pace, kBackLegTag));
}

void Rover::stopRoving() {
    motion_.stop();
    stopMotionClock();
    frontLeg->stopActionByTag(kFrontLegTag);
    backLeg->stopActionByTag(kBackLegTag);
}

void Rover::resetToStart() {
    stopRoving();
    motion_.reset();
    show();
    // A stop can catch the legs in mid-step, and their moves are relative, so they go back to rest
    // here before the next start.
    frontLeg->setPosition(frontLegRest());
    backLeg->setPosition(backLegRest());
}

void Rover::updateEyePos(eng::Vec2 target) {
    aimEye(target, *container);
    spitGlow();
}

eng::Rect Rover::getBB() const {
    return containedBodyBox(kInsetFraction);
}
