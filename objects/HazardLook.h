#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Easing.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

// The endless look of a hazard's glow and red eye, as one action on the
// glow, computed from its own clock: the glow pulses (fades up to a peak and
// out again, over and over) and, every blink period, the red eye and the
// glow shut (scale y to 0) and open again over two short halves.
//
// It draws what the pulse and blink loops of fade and scale actions drew:
// the same curves, the same start values read off the nodes (the first
// pulse starts from the glow's opacity then; a shut starts from the scale
// each node has), and a step past the end of a round carries on into the
// next. One action instead of three, and between blinks the scales are left
// alone, so a stage with hundreds of hazards steps a few hundred small
// actions rather than over a thousand nested ones. Purely decorative:
// nothing here is read back by the stage.
class HazardLook final : public eng::Action {
public:
    struct Pulse {
        float upSeconds = 0.0f;    // to the peak, eased out
        float downSeconds = 0.0f;  // back to 0, eased in
        std::uint8_t peak = 255;
    };
    struct Blink {
        float periodSeconds = 0.0f; // open, before each shut
        float halfSeconds = 0.0f;   // shutting, then the same opening
        float glowOpenScaleY = 1.0f;
    };

    static eng::RefPtr<HazardLook> create(const Pulse& pulse, const Blink& blink,
                                          const eng::RefPtr<eng::Sprite>& redEye);
    bool init(const Pulse& pulse, const Blink& blink, const eng::RefPtr<eng::Sprite>& redEye);

    void startWithTarget(eng::Node* glow) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    // Where in its round the blink is.
    enum class BlinkPhase { Open, Shutting, Opening };

    void stepPulse(float dt);
    void stepBlink(float dt);
    void showBlink(BlinkPhase phase, float progress);

    Pulse pulse_;
    Blink blink_;
    eng::RefPtr<eng::Sprite> redEye_;

    float pulseTime_ = 0.0f;          // into the current round
    std::uint8_t pulseFrom_ = 0;      // where this round's rise starts
    bool pulseFromRead_ = false;
    float blinkTime_ = 0.0f;          // into the current round
    BlinkPhase shown_ = BlinkPhase::Open;
    // The scales each node shuts from, read when a shut starts.
    float glowShutFromX_ = 1.0f;
    float glowShutFromY_ = 1.0f;
    float eyeShutFromX_ = 1.0f;
    float eyeShutFromY_ = 1.0f;
};
