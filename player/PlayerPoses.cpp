#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "player/Player.h"
#include "sound/SFX.h"
#include "sound/SoundManager.h"

namespace {

constexpr float kPoseTime = 0.215f;
constexpr float kDoubleJumpPoseTime = 0.075f;
constexpr float kSwingTime = 0.215f;
constexpr eng::Vec2 kIdleFigurePosition(0.0f, 20.0f);
constexpr eng::Vec2 kRunFigurePosition(0.0f, 5.0f);
constexpr float kRunLean = 15.0f;
constexpr float kAirTilt = 20.0f;
constexpr float kSqueezedTorso = 0.8f;
constexpr eng::Vec2 kShowcaseCapeVelocity(500.0f, -250.0f);
constexpr float kShowcaseCapeInterval = 0.018f;
constexpr const char* kShowcaseCapeKey = "spitCape";

// Limb angles in the order upperArmL, lowerArmL, upperArmR, lowerArmR,
// upperLegL, lowerLegL, upperLegR, lowerLegR.
using LimbAngles = std::array<float, 8>;
constexpr LimbAngles kIdleAngles{0, 0, 0, 0, 0, 0, 0, 0};
constexpr LimbAngles kJumpAngles{120, 25, -120, -25, 90, -120, -15, 0};
constexpr LimbAngles kDoubleJumpAngles{90, 35, -90, -35, 90, -120, 75, -125};
constexpr LimbAngles kWallHangAngles{90, 30, -30, 10, 90, -120, 15, 0};

// Forever: to `first`, then to `second`.
void swing(eng::Node& part, float first, float second) {
    part.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::RotateTo::create(kSwingTime, first), eng::RotateTo::create(kSwingTime, second)})));
}

void playJumpSound() {
    SoundManager::getInstance().playSFXFor(SFX_JUMP, -1, false);
}

} // namespace

// The pose follows the motion state. Leaving the air (a hang, a run, a rest)
// lets the next jump show its pose again.
void Player::recouncileAnimation() {
    if (isClingingWall()) {
        animateWallHang();
    } else if (jumping) {
        animateJump();
        return;
    } else if (movingLeft || movingRight) {
        animateRun(showcaseRun);
    } else {
        animateIdle();
    }
    jumpPoseShown = false;
}

void Player::stopAllParts() {
    figureRoot->stopAllActions();
    for (eng::Sprite* part : parts()) {
        part->stopAllActions();
    }
}

void Player::animateIdle() {
    stopAllParts();
    leanFigure(0.0f, kPoseTime);
    figureRoot->runAction(eng::MoveTo::create(kPoseTime, kIdleFigurePosition));
    squeezeTorso(1.0f, kPoseTime);
    placeUpperLimbs(restLimbPositions(), kPoseTime);
    rotateLimbs(kIdleAngles, kPoseTime);
}

void Player::animateRun(bool showcase) {
    stopAllParts();
    leanFigure(movingLeft ? -kRunLean : kRunLean, kPoseTime);
    figureRoot->runAction(eng::MoveTo::create(kPoseTime, kRunFigurePosition));
    squeezeTorso(kSqueezedTorso, kPoseTime);
    placeUpperLimbs(raisedLimbPositions(), kPoseTime);
    swing(*upperArmL, 80.0f, -80.0f);
    lowerArmL->runAction(eng::RotateTo::create(kPoseTime, 80.0f));
    swing(*upperArmR, -80.0f, 80.0f);
    lowerArmR->runAction(eng::RotateTo::create(kPoseTime, 80.0f));
    swing(*upperLegL, -60.0f, 90.0f);
    startStepCycle(showcase);
    swing(*upperLegR, 90.0f, -60.0f);
    swing(*lowerLegR, -90.0f, -10.0f);
    if (showcase && hasCape) {
        startShowcaseCape();
    }
}

// Shown once per spell in the air; the figure keeps its height.
void Player::animateJump() {
    if (jumpPoseShown) {
        return;
    }
    jumpPoseShown = true;
    eng::log("animateJump");
    playJumpSound();
    stopAllParts();
    leanFigure(0.0f, kPoseTime);
    squeezeTorso(kSqueezedTorso, kPoseTime);
    placeUpperLimbs(raisedLimbPositions(), kPoseTime);
    rotateLimbs(kJumpAngles, kPoseTime);
}

// A quick tuck, then the jump pose if it has not been shown in this spell.
void Player::animateDoubleJump() {
    playJumpSound();
    stopAllParts();
    leanFigure(tiltAngle(), kDoubleJumpPoseTime);
    squeezeTorso(kSqueezedTorso, kDoubleJumpPoseTime);
    placeUpperLimbs(raisedLimbPositions(), kDoubleJumpPoseTime);
    rotateLimbs(kDoubleJumpAngles, kDoubleJumpPoseTime);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kDoubleJumpPoseTime), eng::CallFunc::create([this] { animateJump(); })}));
}

// Leans away from the side it tilts to in a double jump; keeps its height.
void Player::animateWallHang() {
    stopAllParts();
    leanFigure(-tiltAngle(), kPoseTime);
    squeezeTorso(kSqueezedTorso, kPoseTime);
    placeUpperLimbs(raisedLimbPositions(), kPoseTime);
    rotateLimbs(kWallHangAngles, kPoseTime);
}

// ------------------------------------------------------------------ helpers

float Player::tiltAngle() const {
    return movingLeft ? -kAirTilt : kAirTilt;
}

void Player::leanFigure(float degrees, float duration) {
    figureRoot->runAction(eng::RotateTo::create(duration, degrees));
}

void Player::squeezeTorso(float scaleX, float duration) {
    torso->runAction(eng::ScaleTo::create(duration, scaleX, 1.0f));
}

void Player::placeUpperLimbs(const std::array<eng::Vec2, 4>& positions, float duration) {
    const std::array<eng::Sprite*, 4> limbs = upperLimbs();
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        limbs[i]->runAction(eng::MoveTo::create(duration, positions[i]));
    }
}

void Player::rotateLimbs(const LimbAngles& angles, float duration) {
    const std::array<eng::Sprite*, 8> limbs{upperArmL.get(), lowerArmL.get(), upperArmR.get(),
                                            lowerArmR.get(), upperLegL.get(), lowerLegL.get(),
                                            upperLegR.get(), lowerLegR.get()};
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        limbs[i]->runAction(eng::RotateTo::create(duration, angles[i]));
    }
}

// The left shin carries the footsteps: one as it swings forward, one as it
// swings back. The showcase figure in the menus runs silently.
void Player::startStepCycle(bool silent) {
    auto footstep = [silent](int foot) {
        return eng::CallFunc::create([silent, foot] {
            if (!silent) {
                SoundManager::getInstance().playSFXFor(SFX_STEP, foot, false);
            }
        });
    };
    lowerLegL->runAction(eng::RepeatForever::create(
        eng::Sequence::create({footstep(1), eng::RotateTo::create(kSwingTime, -10.0f), footstep(2),
                               eng::RotateTo::create(kSwingTime, -90.0f)})));
}

// In the menus no step runs, so a fixed velocity and a timer keep the cape
// streaming behind the figure.
void Player::startShowcaseCape() {
    velocity = kShowcaseCapeVelocity;
    schedule([this](float dt) { spitCape(dt); }, kShowcaseCapeInterval, kShowcaseCapeKey);
}
