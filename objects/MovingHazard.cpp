/*
 * Shared base of the moving hazards: it hangs the look in a scaled container, checks speed and
 * scale, gives the collision box and runs the clock that calls each hazard's tickMotion.
 * buildContainedLook must succeed before setSpeedAndScale, which uses the container without
 * testing it.
 */
#include "objects/MovingHazard.h"

#include <cmath>

#include "engine/core/Log.h"

namespace {

bool usablePositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

void MovingHazard::spitGlow() {
    leaveGlowPuff(nodeScale);
}

bool MovingHazard::buildContainedLook(const std::string& bodyImage, GlowStyle style) {
    container = eng::Node::create();
    if (!container) return false;
    addChild(container, 0);
    return buildLook(*container, bodyImage, style);
}

void MovingHazard::setSpeedAndScale(const char* kind, float speed, float scale) {
    // Infinity fails this test as NaN does, so it becomes 1.0 and not the limit; a finite 80
    // passes and is held to 50 below.
    if (!usablePositive(speed)) {
        eng::log("%s: MoveSpeed %g is not positive, using 1.0", kind, static_cast<double>(speed));
        speed = 1.0f;
    }
    if (!usablePositive(scale)) {
        eng::log("%s: NodeScale %g is not positive, using 1.0", kind, static_cast<double>(scale));
        scale = 1.0f;
    }
    if (speed > kMaxMoveSpeed) {
        eng::log("%s: MoveSpeed %g is past %g, using %g", kind, static_cast<double>(speed),
                 static_cast<double>(kMaxMoveSpeed), static_cast<double>(kMaxMoveSpeed));
        speed = kMaxMoveSpeed;
    }
    if (scale > kMaxNodeScale) {
        eng::log("%s: NodeScale %g is past %g, using %g", kind, static_cast<double>(scale),
                 static_cast<double>(kMaxNodeScale), static_cast<double>(kMaxNodeScale));
        scale = kMaxNodeScale;
    }
    moveSpeed = speed;
    nodeScale = scale;
    container->setScale(nodeScale);
}

eng::Rect MovingHazard::containedBodyBox(float fraction) const {
    const eng::Rect inContainer = scaledInsetBox(body->getBoundingBox(), nodeScale, fraction);
    // The node's own transform adds its place and facing flip but not the container's scale, which
    // is why nodeScale was applied by hand above.
    return getNodeToParentTransform().applyToRect(inContainer);
}

void MovingHazard::runMotionClock() {
    stopMotionClock();
    if (motionFromOutside_) return;
    if (!clock_) {
        // Built at the first start, then kept and run again at later ones.
        clock_ = MotionClock::create([this](float dt) { tickMotion(dt); });
        if (!clock_) return;
        clock_->setTag(kMotionTag);
    }
    runAction(clock_);
}

void MovingHazard::stopMotionClock() {
    stopActionByTag(kMotionTag);
}
