/*
 * A still hazard with its look built straight on its own node, an aimed eye and an inset body box.
 */
#include "objects/Spike.h"

eng::RefPtr<Spike> Spike::create() {
    return eng::create<Spike>();
}

bool Spike::init() {
    if (!Hazard::init()) return false;
    return buildLook(*this, "spike-body.png", GlowStyle::Spike);
}

void Spike::updateEyePos(eng::Vec2 target) {
    aimEye(target, *this);
}

eng::Rect Spike::getBB() const {
    // Scale 1.0, as no container scales the body.
    const eng::Rect inSpike = scaledInsetBox(body->getBoundingBox(), 1.0f, kInsetFraction);
    return getNodeToParentTransform().applyToRect(inSpike);
}
