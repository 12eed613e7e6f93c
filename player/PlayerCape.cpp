#include "player/PlayerCape.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace {

constexpr const char* kStripImage = "whitepixel.png";
constexpr int kStripZOrder = -100; // behind every body part
constexpr float kStripSpacing = 2.0f;
constexpr float kStripHeight = 2.0f;
constexpr float kFollowRate = 0.75f;
constexpr float kSideReach = 2.0f;
constexpr float kClingingSideFactor = 0.25f;

float stripWidth(int index) {
    return std::clamp(30.0f + 5.0f * static_cast<float>(index), 30.0f, 40.0f);
}

} // namespace

void PlayerCape::build(eng::Node& figureRoot, float topY, eng::Color3B color) {
    for (int i = 0; i < kSegmentCount; ++i) {
        eng::RefPtr<eng::Sprite> strip = eng::Sprite::create(kStripImage);
        if (!strip) {
            strip = eng::Sprite::create();
        }
        strip->setPosition(0.0f, topY - kStripSpacing * static_cast<float>(i));
        strip->setScaleX(stripWidth(i));
        strip->setScaleY(kStripHeight);
        strip->setColor(color);
        figureRoot.addChild(strip, kStripZOrder);
        segments_[i] = strip;
    }
}

// The unit vector against the motion (the velocity is not zero).
eng::Vec2 PlayerCape::awayFrom(eng::Vec2 velocity) {
    return -velocity / velocity.length();
}

eng::Vec2 PlayerCape::waveFor(const Motion& motion) const {
    if (!motion.movingLeft && !motion.movingRight) {
        return eng::Vec2();
    }
    return eng::Vec2(0.0f, static_cast<float>(kWave[phase_]) / 10.0f);
}

void PlayerCape::stream(const Motion& motion) {
    if (!isBuilt()) {
        return;
    }
    // With no motion there is nothing to trail against: the cape keeps its
    // shape rather than folding onto its top strip.
    if (motion.velocity != eng::Vec2()) {
        pullChain(offsetFor(motion));
    }
    phase_ = (phase_ + 1) % kWavePhases;
}

// Where each strip wants to be relative to the one above it.
eng::Vec2 PlayerCape::offsetFor(const Motion& motion) const {
    const eng::Vec2 away = awayFrom(motion.velocity);
    // Vertically the cape trails the motion only in a jump; otherwise it
    // hangs, since gravity keeps the velocity pointing down.
    const float ys = motion.jumping ? 2.0f : -2.0f;
    float xs = motion.clinging ? kClingingSideFactor : 1.0f;
    if (motion.movingRight) {
        xs = -xs; // the strips live in the figure's mirrored space
    }
    return eng::Vec2(kSideReach * away.x * xs, away.y * ys) + waveFor(motion);
}

void PlayerCape::pullChain(eng::Vec2 offset) {
    for (int i = 1; i < kSegmentCount; ++i) {
        // Strip i-1 has already moved in this update, so the chain follows at once.
        const eng::Vec2 target = segments_[i - 1]->getPosition() + offset;
        const eng::Vec2 position = segments_[i]->getPosition();
        segments_[i]->setPosition(position + (target - position) * kFollowRate);
    }
}

void PlayerCape::setTint(eng::Color3B color) {
    for (const eng::RefPtr<eng::Sprite>& strip : segments_) {
        if (strip) {
            strip->setColor(color);
        }
    }
}
