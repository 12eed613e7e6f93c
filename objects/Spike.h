#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "objects/Hazard.h"
#include "objects/HazardMotion.h"

// The still hazard: body, pulsing glow, blinking red eye and a following
// eye, all at its own origin with no container and no scale.
class Spike final : public Hazard {
public:
    static constexpr float kInsetFraction = hazardbox::kSpikeInset;

    static eng::RefPtr<Spike> create();
    bool init() override;

    // `target` is the player's position in world (screen) space.
    void updateEyePos(eng::Vec2 target);
    void frameUpdate(eng::Vec2 target, float) override { updateEyePos(target); }
    // The body's box inset by a quarter of its width on every side.
    eng::Rect getBB() const override;
};
