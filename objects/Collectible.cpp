/*
 * Gives a pickup its picture and pulsing glow, and plays the effects of taking it. A subclass owns
 * the two sprites, has buildLook fill them and hands them back through picture and pictureGlow, so
 * these may be used only after buildLook has succeeded. animateGet starts a flyer, a ring and
 * sparks, then hides the two sprites; the node itself stays, as ring and sparks are its children.
 * The flyer is a child of the layer's parent, and its trail runs on this node's timer until
 * landFlyer stops it.
 */
#include "objects/Collectible.h"

#include <algorithm>

#include "engine/actions/BezierTo.h"
#include "engine/render/BlendFunc.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Log.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/core/Random.h"
#include "sound/SoundManager.h"

namespace {

constexpr const char* kGlowImage = "gem-glow.png";
constexpr const char* kRingImage = "explosion-ring.png";
constexpr const char* kSparkImage = "explosion-ball.png";
constexpr const char* kTrailImage = "trail-glow.png";
constexpr int kSparkCount = 12;
constexpr float kBurstSeconds = 0.65f;
// Adds source times destination colour to the destination, so the glow brightens light backgrounds
// and adds nothing on black.
constexpr eng::BlendFunc kAddByDestColour{eng::BlendFactor::DstColor, eng::BlendFactor::One};

eng::RefPtr<eng::Action> forever(std::initializer_list<eng::RefPtr<eng::FiniteTimeAction>> round) {
    return eng::RepeatForever::create(eng::Sequence::create(round));
}

} // namespace

bool Collectible::buildLook(const std::string& file, eng::RefPtr<eng::Sprite>& pictureOut,
                            eng::RefPtr<eng::Sprite>& glowOut) {
    pictureFile = file;
    pictureOut = eng::Sprite::create(file);
    glowOut = eng::Sprite::create(kGlowImage);
    // Both are tested before either is added, so a failure leaves no child behind.
    if (!pictureOut || !glowOut) return false;
    addChild(pictureOut, 0);
    addChild(glowOut, 1);
    glowOut->setBlendFunc(kAddByDestColour);
    // Fade and scale share a 3.6 s round (1.85 + 1.75), so the glow is dimmest when largest and
    // brightest when smallest.
    glowOut->runAction(forever({eng::eased(eng::FadeTo::create(1.85f, 155), eng::Easing::SineOut),
                                eng::eased(eng::FadeTo::create(1.75f, 255), eng::Easing::SineIn)}));
    glowOut->runAction(forever({eng::eased(eng::ScaleTo::create(1.85f, 2.25f), eng::Easing::SineOut),
                                eng::eased(eng::ScaleTo::create(1.75f, 1.5f), eng::Easing::SineIn)}));
    return true;
}

eng::Rect Collectible::getBB() const {
    // The picture's box is in this node's space and already holds the bob offset; the transform
    // adds the node's own place in the layer.
    return getNodeToParentTransform().applyToRect(picture().getBoundingBox());
}

void Collectible::showBob(eng::Vec2 offset) {
    picture().setPosition(offset);
}

// A flyer still on its way is left alone and lands by itself.
void Collectible::reset() {
    picture().setVisible(true);
    pictureGlow().setVisible(true);
}

void Collectible::animateGet() {
    SoundManager::getInstance().playSFXFor(SFX_PICKUP, -1, false);
    launchFlyer();
    addRing();
    for (int i = 0; i < kSparkCount; ++i) addSpark();
    picture().setVisible(false);
    pictureGlow().setVisible(false);
}

void Collectible::launchFlyer() {
    eng::Node* layer = getParent();
    eng::Node* scene = layer ? layer->getParent() : nullptr;
    if (scene == nullptr) {
        eng::log("Collectible: picked up outside a stage layer; no flight to the HUD");
        return;
    }
    const eng::Director& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size visible = director.getVisibleSize();
    // The layer's position is added because the flyer becomes a child of the scene, not of the
    // layer; only a shift is carried over, no scale or rotation.
    const eng::Vec2 from = getPosition() + layer->getPosition();
    const eng::Vec2 hud(150.0f, origin.y + visible.height - 100.0f);
    const eng::Vec2 centre = origin + eng::Vec2(visible.width / 2.0f, visible.height / 2.0f);
    // However far right the pick-up is, the flyer swings out to the right first.
    const float swing = std::max(centre.x - from.x, 120.0f);
    // Each runs from -15 to 14. Two statements fix the order of the draws, which C++ leaves open
    // for function arguments.
    const float jitterX = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 30) - 15);
    const float jitterY = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 30) - 15);
    const eng::Vec2 jitter(jitterX, jitterY);

    eng::RefPtr<eng::Sprite> copy = eng::Sprite::create(pictureFile);
    if (!copy) return;
    copy->setPosition(from);
    copy->setOpacity(255);
    scene->addChild(copy, kFlyerZ);
    copy->runAction(forever({eng::TintTo::create(0.13f, 255, 255, 255), eng::TintTo::create(0.13f, 205, 205, 255)}));
    // The call keeps this collectible alive until its flyer has landed.
    eng::RefPtr<Collectible> self = eng::retainRef(this);
    eng::Sprite* landing = copy.get();
    // With the centre at x 960, a pickup at 400 swings 560 and has its first control point 1260 to
    // the right, before jitter; one at 1500 gets the minimum 120, so 270.
    copy->runAction(eng::Sequence::create(
        {eng::BezierTo::create(kFlightSeconds, from + eng::Vec2(swing * 2.25f, 240.0f) + jitter, hud + jitter,
                               hud + jitter),
         eng::CallFunc::create([self, landing] { self->landFlyer(landing); })}));
    flyer = copy;
    schedule([this](float dt) { spitGlow(dt); }, kTrailInterval, kTrailKey);
}

void Collectible::landFlyer(eng::Sprite* landed) {
    // For an older flyer this may drop the last reference, so afterwards the pointer is only
    // compared, not dereferenced.
    landed->removeFromParent();
    // A newer flyer (taken again after a retry) keeps its own trail.
    if (flyer.get() != landed) return;
    unschedule(kTrailKey);
    flyer.reset();
}

void Collectible::addRing() {
    eng::RefPtr<eng::Sprite> ring = eng::Sprite::create(kRingImage);
    if (!ring) return;
    ring->setScale(0.0f);
    addChild(ring, kBurstZ);
    ring->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::eased(eng::FadeOut::create(kBurstSeconds), eng::Easing::SineIn),
                             eng::eased(eng::ScaleTo::create(kBurstSeconds, 0.5f), eng::Easing::ExponentialOut)}),
         eng::RemoveSelf::create()}));
}

void Collectible::addSpark() {
    eng::RefPtr<eng::Sprite> spark = eng::Sprite::create(kSparkImage);
    if (!spark) return;
    spark->setScale(static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 5) + 1) * 0.02f);
    const float headingX = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 1000) - 500);
    const float headingY = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 1000) - 500);
    const eng::Vec2 heading(headingX, headingY);
    const float headingLength = heading.length();
    // Normalising makes the travel depend on distance alone, 50 to 149; a draw of (0, 0) has no
    // direction and leaves the spark where it is.
    const eng::Vec2 direction = headingLength > 0.0f ? heading / headingLength : eng::Vec2();
    const float distance = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 100) + 50);
    // At most 11 * 0.015 = 0.165 s, so the last spark is gone by 0.815 s, the length of the
    // flight.
    const float delay = static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, 12)) * 0.015f;
    addChild(spark, kBurstZ);
    spark->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::Spawn::create({eng::eased(eng::FadeOut::create(kBurstSeconds), eng::Easing::SineIn),
                             eng::eased(eng::MoveBy::create(kBurstSeconds, direction * distance), eng::Easing::ExponentialOut)}),
         eng::RemoveSelf::create()}));
}

void Collectible::spitGlow(float) {
    eng::Node* scene = flyer ? flyer->getParent() : nullptr;
    if (scene == nullptr) return;
    eng::RefPtr<eng::Sprite> puff = eng::Sprite::create(kTrailImage);
    if (!puff) return;
    puff->setPosition(flyer->getPosition());
    puff->setScaleX(2.0f);
    puff->setScaleY(1.0f);
    puff->setBlendFunc(kAddByDestColour);
    puff->setOpacity(25);
    scene->addChild(puff, kFlyerZ);
    // The puff stays where it was dropped. Its fade is over at 0.415 s, but the spawn lasts as
    // long as its longest part, so removal comes at 0.85 s.
    puff->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(0.85f, 0.0f), eng::eased(eng::FadeOut::create(0.415f), eng::Easing::QuarticIn)}),
         eng::RemoveSelf::create()}));
}
