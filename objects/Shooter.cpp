/*
 * Keeps a launcher in place and flies a separate projectile sprite, which is a child of the
 * launcher's parent layer and not of the launcher. The shooter has to be in that layer before
 * setStartEndPoint, and resetToStart then puts launcher and projectile in place. Each tick goes
 * through follow, which moves the projectile and sets off the burst when the motion reports one.
 * Eye and trail are updated apart from that, through updateEyePos.
 */
#include "objects/Shooter.h"

#include <cmath>

#include "engine/render/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/core/Log.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/core/Random.h"

namespace {

constexpr int kBurstSparks = 12;
constexpr std::uint8_t kDotOpacity = 155;
constexpr float kTrailLife = 0.6f;
constexpr eng::Color3B kTrailColours[4] = {{255, 255, 255}, {255, 255, 0}, {0, 0, 0}, {255, 0, 0}};

} // namespace

eng::RefPtr<Shooter> Shooter::create() {
    return eng::create<Shooter>();
}

bool Shooter::init() {
    if (!MovingHazard::init()) return false;
    if (!buildContainedLook("spike-body.png", GlowStyle::Plain)) return false;
    projectile = eng::Sprite::create("spike-eye-red.png");
    return projectile != nullptr;
}

void Shooter::setStartEndPoint(eng::Vec2 start, eng::Vec2 end, float speed, float scale, float delay) {
    startPoint = start;
    endPoint = end;
    // Comes before the motion and the projectile are set up, as both read the checked moveSpeed
    // and nodeScale.
    setSpeedAndScale("Shooter", speed, scale);
    // A negative or unreadable delay means no wait.
    startDelay = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
    motion_.place(startPoint, endPoint, moveSpeed, startDelay);
    // The projectile is outside the container, so the container's scale does not reach it.
    projectile->setScale(nodeScale);
    attachProjectile();
    addDot();
}

void Shooter::attachProjectile() {
    eng::Node* layer = getParent();
    if (layer == nullptr) {
        eng::log("Shooter: set up before it was added to the stage; no projectile");
        return;
    }
    // A repeated setup finds the projectile already in a layer and leaves it there.
    if (projectile->getParent() == nullptr) layer->addChild(projectile, kProjectileZ);
}

void Shooter::addDot() {
    if (dot) return;
    dot = eng::Sprite::create("whitepixel.png");
    if (!dot) return;
    dot->setOpacity(kDotOpacity);
    addChild(dot);
}

void Shooter::resetToStart() {
    stopRoving();
    motion_.reset();
    projectile->setPosition(motion_.shot());
    // The flight moves only the projectile; the launcher itself is placed here.
    setPosition(startPoint);
}

void Shooter::startRoving() {
    stopRoving();
    motion_.start();
    runMotionClock();
}

void Shooter::tickMotion(float dt) {
    // `motion_` is passed by reference, so follow sees the stepped state whichever argument is
    // evaluated first, and its assignment then changes nothing.
    follow(motion_, motion_.advance(dt));
}

void Shooter::follow(const ShooterMotion& motion, const MotionEvents& events) {
    motion_ = motion;
    projectile->setPosition(motion_.shot());
    if (events.shotBurst) bangEFX();
}

void Shooter::stopRoving() {
    // The projectile stays where the flight left it until resetToStart or the next motion step
    // moves it.
    motion_.stop();
    stopMotionClock();
}

void Shooter::bangEFX() {
    eng::Node* layer = getParent();
    if (layer == nullptr) return;
    for (int i = 0; i < kBurstSparks; ++i) {
        // Placed by endPoint and not by the projectile, so the burst does not depend on where the
        // shot is shown by now. A draw of 20 puts a spark 30 to the left, 50 above the point.
        const eng::Vec2 at = endPoint + eng::Vec2(static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 100) - 50), 50.0f);
        const float driftX = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 200) - 100);
        const float driftY = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 200) - 100);
        // Steps of 0.05 from 0.55 up: a draw of 10 gives 1.05.
        const float endScale = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 15)) * 0.05f + 0.55f;
        launchSpark(*layer, at, eng::Vec2(driftX, driftY), endScale);
    }
}

void Shooter::updateEyePos(eng::Vec2 target) {
    aimEye(target, *this);
    spitGlow();
}

eng::Rect Shooter::getBB() const {
    // The projectile's box already carries NodeScale; the formula scales it once more.
    return scaledInsetBox(projectile->getBoundingBox(), nodeScale, kInsetFraction);
}

void Shooter::spitGlow() {
    eng::Node* layer = getParent();
    if (lowEffects() || layer == nullptr) return;
    eng::RefPtr<eng::Sprite> spark = eng::Sprite::create("explosion-ball.png");
    if (!spark) return;
    const float offsetX = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 40));
    const float offsetY = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 40));
    // The -20 centres the scatter on the projectile: draws of 5 and 30 give an offset of (-15,
    // 10).
    spark->setPosition(projectile->getPosition() + eng::Vec2(offsetX, offsetY) + eng::Vec2(-20.0f, -20.0f));
    spark->setScale(static_cast<float>(nodeScale * 0.2));
    // Adds the spark times the background to the background: 0.4 over 0.5 gives 0.4 x 0.5 + 0.5 =
    // 0.7, while over black nothing shows.
    spark->setBlendFunc({eng::BlendFactor::DstColor, eng::BlendFactor::One});
    const eng::Color3B colour = kTrailColours[eng::randomBelow(eng::RandomStream::Effects, 4)];
    layer->addChild(spark, kEffectZ);
    // The move has no distance, so a spark stays where it was dropped, and the trail comes from
    // the projectile flying on.
    spark->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::TintTo::create(kTrailLife, colour), eng::ScaleTo::create(kTrailLife, 0.0f),
                             eng::EaseAction::create(eng::MoveBy::create(kTrailLife, eng::Vec2()),
                                                     eng::Easing::QuadraticIn),
                             eng::EaseAction::create(eng::FadeOut::create(0.5f), eng::Easing::QuarticIn)}),
         eng::RemoveSelf::create()}));
}
