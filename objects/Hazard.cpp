/*
 * Builds the shared look of a hazard (body, red eye, glow and eye), turns the eye towards a
 * target, and gives off glow puffs and sparks. buildLook must succeed before aimEye is used, since
 * it makes the eye. Sparks are pooled: sparks_ owns those made here, and landed_ is the dock from
 * which freeSpark takes them for reuse.
 */
#include "objects/Hazard.h"

#include "objects/HazardMotion.h"

#include "engine/render/BlendFunc.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/actions/Spawn.h"
#include "objects/HazardLook.h"
#include "progress/DataManager.h"

namespace {

constexpr const char* kRedEyeImage = "spike-eye-red.png";
constexpr const char* kGlowImage = "spike-glow.png";
constexpr const char* kEyeImage = "spike-eye.png";

constexpr float kSpikeGlowScale = 1.5f;
constexpr float kBlinkHalf = 0.15f;

constexpr eng::BlendFunc kAddByDestColour{eng::BlendFactor::DstColor, eng::BlendFactor::One};
constexpr eng::BlendFunc kAddByDestAlpha{eng::BlendFactor::DstAlpha, eng::BlendFactor::One};

} // namespace

eng::Rect Hazard::scaledInsetBox(const eng::Rect& reference, float scale, float fraction) {
    return hazardbox::scaledInset(reference, scale, fraction);
}

bool Hazard::buildLook(eng::Node& holder, const std::string& bodyImage, GlowStyle style) {
    body = eng::Sprite::create(bodyImage);
    redEye = eng::Sprite::create(kRedEyeImage);
    glow = eng::Sprite::create(kGlowImage);
    eye = eng::Sprite::create(kEyeImage);
    // All four are tested before the first is added, so a failure leaves holder unchanged.
    if (!body || !redEye || !glow || !eye) return false;
    holder.addChild(body, kBodyZ);
    holder.addChild(redEye, kRedEyeZ);
    holder.addChild(glow, kGlowZ);
    holder.addChild(eye, kEyeZ);
    startLook(style);
    return true;
}

// The glow pulses and, every blink period, the red eye and the glow shut and
// open again: one action on the glow (HazardLook).
void Hazard::startLook(GlowStyle style) {
    HazardLook::Pulse pulse{0.85f, 0.75f, 255};
    float glowOpenScaleY = 1.0f;
    if (style == GlowStyle::Spike) {
        glow->setScale(kSpikeGlowScale);
        glow->setBlendFunc(kAddByDestAlpha);
        pulse = {1.85f, 1.75f, 175};
        // Has to match the scale set above: the blink opens the glow to this height, and 1.0 would
        // leave it flattened.
        glowOpenScaleY = kSpikeGlowScale;
    } else if (style == GlowStyle::Premultiplied) {
        glow->setBlendFunc(eng::BlendFunc::premultiplied());
    }
    // Two draws, so the period lies between 1.05 and 8.95 s in steps of 0.05 s.
    const int wholeSeconds = eng::randomBelow(eng::RandomStream::Effects, 8) + 1;
    const int twentieths = eng::randomBelow(eng::RandomStream::Effects, 19) + 1;
    // Draws of 2 and 9 make 3 whole seconds and 10 twentieths, so 3.5 s.
    blinkPeriod = static_cast<float>(wholeSeconds) + static_cast<float>(twentieths) * 0.05f;
    const HazardLook::Blink blink{blinkPeriod, kBlinkHalf, glowOpenScaleY};
    if (eng::RefPtr<HazardLook> look = HazardLook::create(pulse, blink, redEye)) glow->runAction(look);
}

void Hazard::aimEye(eng::Vec2 worldTarget, const eng::Node& space) {
    const eng::Vec2 local = space.convertToNodeSpace(worldTarget);
    // A target at (30, 40) has length 50, so the eye sits at (0.6, 0.8) * kEyeReach, equally far
    // out however distant the target is.
    const float length = local.length();
    // A target right on the hazard leaves the eye centred.
    eye->setPosition(length > 0.0f ? local * (kEyeReach / length) : eng::Vec2());
}

bool Hazard::lowEffects() {
    return DataManager::getInstance().lowEfx == 1;
}

void Hazard::leaveGlowPuff(float nodeScale) {
    eng::Node* parent = getParent();
    if (lowEffects() || parent == nullptr) return;
    eng::RefPtr<eng::Sprite> puff = eng::Sprite::create(kGlowImage);
    if (!puff) return;
    puff->setPosition(getPosition());
    puff->setScale(nodeScale * 0.75f);
    puff->setBlendFunc(kAddByDestColour);
    // Added to the parent, so the puff stays behind when the hazard moves on.
    parent->addChild(puff, kEffectZ);
    // The fade ends at 0.5 s and the shrink at 0.6 s; removal waits for the longer.
    puff->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(0.6f, 0.0f),
                             eng::eased(eng::MoveBy::create(0.6f, eng::Vec2()), eng::Easing::QuadraticIn),
                             eng::eased(eng::FadeOut::create(0.5f), eng::Easing::QuarticIn)}),
         eng::RemoveSelf::create()}));
}

Spark* Hazard::freeSpark() {
    while (!landed_->empty()) {
        Spark* spark = landed_->back();
        landed_->pop_back();
        // A docked spark that is in flight is passed over: it leaves the dock but stays owned by
        // sparks_.
        if (!spark->isFlying()) return spark;
    }
    // Reached only when the dock holds no idle spark, so the pool grows no further than the
    // launches need.
    eng::RefPtr<Spark> spark = Spark::create();
    if (!spark) return nullptr;
    spark->returnTo(landed_);
    sparks_.push_back(spark);
    // Every spark fits the dock at once: landing never allocates.
    landed_->reserve(sparks_.size());
    return spark.get();
}

void Hazard::launchSpark(eng::Node& parent, eng::Vec2 at, eng::Vec2 drift, float endScale) {
    // When no spark can be had the launch is skipped, and only the effect is lost.
    if (Spark* spark = freeSpark()) spark->launch(parent, at, drift, endScale);
}
