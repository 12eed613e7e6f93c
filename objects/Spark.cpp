/*
 * A burst sprite made to be flown many times. create builds its actions once, with empty values
 * for drift and size; launch fills those in, resets the look and runs the actions again. At the
 * end of a flight the spark enters its hazard's dock, if that still exists, and then leaves its
 * layer.
 */
#include "objects/Spark.h"

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Texture.h" // the sprite base is destroyed here
#include "engine/actions/TintTo.h"
#include "objects/Hazard.h"

namespace {

constexpr const char* kSparkImage = "spark.png";
constexpr eng::Color3B kOrange(255, 85, 35);
constexpr eng::Color3B kYellow(255, 215, 75);
// Two halves make 0.3 s, the same as kLife, so a flight shows one pulse to yellow and back to
// orange.
constexpr float kPulseHalf = 0.15f;
constexpr float kLife = 0.3f;
constexpr eng::BlendFunc kAddByDestColour{eng::BlendFactor::DstColor, eng::BlendFactor::One};

} // namespace

eng::RefPtr<Spark> Spark::create() {
    eng::RefPtr<Spark> spark = eng::create<Spark>(std::string(kSparkImage));
    if (!spark) return nullptr;
    spark->setBlendFunc(kAddByDestColour);
    spark->buildActions();
    return spark;
}

void Spark::buildActions() {
    pulse_ = eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(kPulseHalf, kYellow), eng::TintTo::create(kPulseHalf, kOrange)}));
    // Drift and growth are kept as members because launch has to change them inside the finished
    // life_ sequence.
    drift_ = eng::MoveBy::create(kLife, eng::Vec2());
    growth_ = eng::ScaleTo::create(kLife, 0.0f);
    // land runs before the removal, so a spark entering the dock still has its parent and counts
    // as flying until the next step of the sequence.
    life_ = eng::Sequence::create({eng::Spawn::create({eng::EaseAction::create(drift_, eng::Easing::ExponentialOut),
                                                       eng::EaseAction::create(growth_, eng::Easing::SineOut),
                                                       eng::EaseAction::create(eng::FadeOut::create(kLife),
                                                                               eng::Easing::SineIn)}),
                                   eng::CallFunc::create([this] { land(); }), eng::RemoveSelf::create()});
}

void Spark::land() {
    // The dock holds plain pointers, which do not keep a spark alive; its owner must hold the
    // reference.
    if (std::shared_ptr<SparkDock> dock = dock_.lock()) dock->push_back(this);
}

// Everything the last flight changed is set back to how a new spark starts.
void Spark::launch(eng::Node& parent, eng::Vec2 at, eng::Vec2 drift, float endScale) {
    setColor(kOrange);
    setOpacity(255);
    setPosition(at);
    setScale(0.0f);
    // Set before life_ runs, so this flight does not start with the last one's values.
    drift_->setDelta(drift);
    growth_->setEndScale(endScale, endScale);
    parent.addChild(eng::retainRef(this), Hazard::kEffectZ);
    runAction(pulse_);
    runAction(life_);
}
