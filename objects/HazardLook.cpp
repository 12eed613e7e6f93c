#include "objects/HazardLook.h"

#include <algorithm>
#include <cmath>

namespace {

// As an interval action's end: summed frame times fall a few ULPs short.
constexpr float kEndTolerance = 1e-5f;

std::uint8_t faded(std::uint8_t from, std::uint8_t to, float progress) {
    const float value = from + (float(to) - float(from)) * progress;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

eng::RefPtr<HazardLook> HazardLook::create(const Pulse& pulse, const Blink& blink,
                                           const eng::RefPtr<eng::Sprite>& redEye) {
    return eng::create<HazardLook>(pulse, blink, redEye);
}

bool HazardLook::init(const Pulse& pulse, const Blink& blink, const eng::RefPtr<eng::Sprite>& redEye) {
    pulse_ = pulse;
    blink_ = blink;
    redEye_ = redEye;
    return redEye_ != nullptr && pulse_.upSeconds > 0.0f && pulse_.downSeconds > 0.0f &&
           blink_.halfSeconds > 0.0f && blink_.periodSeconds >= 0.0f;
}

void HazardLook::startWithTarget(eng::Node* glow) {
    Action::startWithTarget(glow);
    pulseTime_ = 0.0f;
    pulseFromRead_ = false;
    blinkTime_ = 0.0f;
    shown_ = BlinkPhase::Open;
}

void HazardLook::step(float dt) {
    if (!isRunning()) return;
    stepPulse(dt);
    stepBlink(dt);
}

void HazardLook::stepPulse(float dt) {
    const float round = pulse_.upSeconds + pulse_.downSeconds;
    if (!pulseFromRead_) {
        // As a fade reads its start when first stepped.
        pulseFrom_ = target_->getOpacity();
        pulseFromRead_ = true;
    }
    pulseTime_ += dt;
    // A long step spends what is left of it in the next rounds (a few at most).
    for (int rounds = 0; rounds < 4 && pulseTime_ >= round - kEndTolerance; ++rounds) {
        pulseTime_ = std::max(0.0f, pulseTime_ - round);
        pulseFrom_ = 0; // every later rise starts from the end of the fall
    }
    if (pulseTime_ >= round) pulseTime_ = 0.0f;
    std::uint8_t opacity = 0;
    if (pulseTime_ < pulse_.upSeconds) {
        opacity = faded(pulseFrom_, pulse_.peak, eng::ease(eng::Easing::SineOut, pulseTime_ / pulse_.upSeconds));
    } else {
        const float down = (pulseTime_ - pulse_.upSeconds) / pulse_.downSeconds;
        opacity = faded(pulse_.peak, 0, eng::ease(eng::Easing::SineIn, down));
    }
    target_->setOpacity(opacity);
}

void HazardLook::stepBlink(float dt) {
    const float shutAt = blink_.periodSeconds;
    const float openAt = shutAt + blink_.halfSeconds;
    const float round = openAt + blink_.halfSeconds;
    blinkTime_ += dt;
    for (int rounds = 0; rounds < 4 && blinkTime_ >= round - kEndTolerance; ++rounds) {
        // The round ends open: each node at its open scale before the next.
        if (shown_ != BlinkPhase::Open) showBlink(BlinkPhase::Opening, 1.0f);
        shown_ = BlinkPhase::Open;
        blinkTime_ = std::max(0.0f, blinkTime_ - round);
    }
    if (blinkTime_ >= round) blinkTime_ = 0.0f;
    if (blinkTime_ < shutAt) {
        return; // open: the scales stay as they are
    }
    if (blinkTime_ < openAt) {
        showBlink(BlinkPhase::Shutting, (blinkTime_ - shutAt) / blink_.halfSeconds);
    } else {
        showBlink(BlinkPhase::Opening, (blinkTime_ - openAt) / blink_.halfSeconds);
    }
}

void HazardLook::showBlink(BlinkPhase phase, float progress) {
    if (shown_ == BlinkPhase::Open && phase != BlinkPhase::Open) {
        glowShutFromX_ = target_->getScaleX();
        glowShutFromY_ = target_->getScaleY();
        eyeShutFromX_ = redEye_->getScaleX();
        eyeShutFromY_ = redEye_->getScaleY();
    }
    if (phase == BlinkPhase::Opening && shown_ == BlinkPhase::Shutting) {
        // The shut ends exactly closed before the opening starts from there.
        target_->setScaleX(1.0f);
        target_->setScaleY(0.0f);
        redEye_->setScaleX(1.0f);
        redEye_->setScaleY(0.0f);
    }
    if (phase == BlinkPhase::Shutting) {
        const bool end = progress >= 1.0f;
        target_->setScaleX(end ? 1.0f : glowShutFromX_ + (1.0f - glowShutFromX_) * progress);
        target_->setScaleY(end ? 0.0f : glowShutFromY_ - glowShutFromY_ * progress);
        redEye_->setScaleX(end ? 1.0f : eyeShutFromX_ + (1.0f - eyeShutFromX_) * progress);
        redEye_->setScaleY(end ? 0.0f : eyeShutFromY_ - eyeShutFromY_ * progress);
    } else {
        // Opening from (1, 0): x stays 1, y grows to each node's open height.
        const bool end = progress >= 1.0f;
        target_->setScaleX(1.0f);
        target_->setScaleY(end ? blink_.glowOpenScaleY : blink_.glowOpenScaleY * progress);
        redEye_->setScaleX(1.0f);
        redEye_->setScaleY(end ? 1.0f : progress);
    }
    shown_ = phase;
}
