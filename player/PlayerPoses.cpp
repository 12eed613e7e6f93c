#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Log.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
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
eng::RefPtr<eng::Action> swing(float first, float second) {
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::RotateTo::create(kSwingTime, first), eng::RotateTo::create(kSwingTime, second)}));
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
    } else if (body_.jumping) {
        animateJump();
        return;
    } else if (body_.movingLeft || body_.movingRight) {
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
    showPose(PoseKind::Idle);
}

void Player::animateRun(bool showcase) {
    silentSteps = showcase;
    showPose(body_.movingLeft ? PoseKind::RunLeft : PoseKind::RunRight);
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
    showPose(PoseKind::Jump);
}

// A quick tuck, then the jump pose if it has not been shown in this spell.
void Player::animateDoubleJump() {
    playJumpSound();
    showPose(body_.movingLeft ? PoseKind::DoubleJumpLeft : PoseKind::DoubleJumpRight);
    runAfterDelay(tuckFollowUps, kDoubleJumpPoseTime, &Player::animateJump);
}

// Leans away from the side it tilts to in a double jump; keeps its height.
void Player::animateWallHang() {
    showPose(body_.movingLeft ? PoseKind::WallHangLeft : PoseKind::WallHangRight);
}

// ------------------------------------------------------------------ helpers

// Each pose is built the first time it is shown and re-run after that.
void Player::showPose(PoseKind kind) {
    shownPose_ = kind;
    stopAllParts();
    PuppetPose& pose = poses[static_cast<std::size_t>(kind)];
    if (!pose.isBuilt()) {
        buildPose(kind, pose);
    }
    pose.play();
}

// Lean and tilt follow the facing, so those poses come in pairs. The wall
// hang leans against the double jump's tilt.
void Player::buildPose(PoseKind kind, PuppetPose& pose) {
    switch (kind) {
    case PoseKind::Idle: buildIdlePose(pose); break;
    case PoseKind::RunLeft: buildRunPose(pose, -kRunLean); break;
    case PoseKind::RunRight: buildRunPose(pose, kRunLean); break;
    case PoseKind::Jump: buildAirPose(pose, 0.0f, kJumpAngles, kPoseTime); break;
    case PoseKind::DoubleJumpLeft: buildAirPose(pose, -kAirTilt, kDoubleJumpAngles, kDoubleJumpPoseTime); break;
    case PoseKind::DoubleJumpRight: buildAirPose(pose, kAirTilt, kDoubleJumpAngles, kDoubleJumpPoseTime); break;
    case PoseKind::WallHangLeft: buildAirPose(pose, kAirTilt, kWallHangAngles, kPoseTime); break;
    case PoseKind::WallHangRight: buildAirPose(pose, -kAirTilt, kWallHangAngles, kPoseTime); break;
    }
}

void Player::buildIdlePose(PuppetPose& pose) {
    leanFigure(pose, 0.0f, kPoseTime);
    pose.add(*figureRoot, eng::MoveTo::create(kPoseTime, kIdleFigurePosition));
    squeezeTorso(pose, 1.0f, kPoseTime);
    placeUpperLimbs(pose, restLimbPositions(), kPoseTime);
    rotateLimbs(pose, kIdleAngles, kPoseTime);
}

void Player::buildRunPose(PuppetPose& pose, float lean) {
    leanFigure(pose, lean, kPoseTime);
    pose.add(*figureRoot, eng::MoveTo::create(kPoseTime, kRunFigurePosition));
    squeezeTorso(pose, kSqueezedTorso, kPoseTime);
    placeUpperLimbs(pose, raisedLimbPositions(), kPoseTime);
    pose.add(*upperArmL, swing(80.0f, -80.0f));
    pose.add(*lowerArmL, eng::RotateTo::create(kPoseTime, 80.0f));
    pose.add(*upperArmR, swing(-80.0f, 80.0f));
    pose.add(*lowerArmR, eng::RotateTo::create(kPoseTime, 80.0f));
    pose.add(*upperLegL, swing(-60.0f, 90.0f));
    pose.add(*lowerLegL, stepCycle());
    pose.add(*upperLegR, swing(90.0f, -60.0f));
    pose.add(*lowerLegR, swing(-90.0f, -10.0f));
}

// Jump, double jump and wall hang: the figure keeps its height.
void Player::buildAirPose(PuppetPose& pose, float lean, const LimbAngles& angles, float duration) {
    leanFigure(pose, lean, duration);
    squeezeTorso(pose, kSqueezedTorso, duration);
    placeUpperLimbs(pose, raisedLimbPositions(), duration);
    rotateLimbs(pose, angles, duration);
}

void Player::leanFigure(PuppetPose& pose, float degrees, float duration) {
    pose.add(*figureRoot, eng::RotateTo::create(duration, degrees));
}

void Player::squeezeTorso(PuppetPose& pose, float scaleX, float duration) {
    pose.add(*torso, eng::ScaleTo::create(duration, scaleX, 1.0f));
}

void Player::placeUpperLimbs(PuppetPose& pose, const std::array<eng::Vec2, 4>& positions, float duration) {
    const std::array<eng::Sprite*, 4> limbs = upperLimbs();
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        pose.add(*limbs[i], eng::MoveTo::create(duration, positions[i]));
    }
}

void Player::rotateLimbs(PuppetPose& pose, const LimbAngles& angles, float duration) {
    const std::array<eng::Sprite*, 8> limbs{upperArmL.get(), lowerArmL.get(), upperArmR.get(),
                                            lowerArmR.get(), upperLegL.get(), lowerLegL.get(),
                                            upperLegR.get(), lowerLegR.get()};
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        pose.add(*limbs[i], eng::RotateTo::create(duration, angles[i]));
    }
}

// The left shin carries the footsteps: one as it swings forward, one as it
// swings back. Whether they sound is read when they come, since the same
// cycle serves the stage run and the silent showcase run of the menus.
eng::RefPtr<eng::Action> Player::stepCycle() {
    auto footstep = [this](int foot) {
        return eng::CallFunc::create([this, foot] {
            if (!silentSteps) {
                SoundManager::getInstance().playSFXFor(SFX_STEP, foot, false);
            }
        });
    };
    return eng::RepeatForever::create(
        eng::Sequence::create({footstep(1), eng::RotateTo::create(kSwingTime, -10.0f), footstep(2),
                               eng::RotateTo::create(kSwingTime, -90.0f)}));
}

// In the menus no step runs, so a fixed velocity and a timer keep the cape
// streaming behind the figure.
void Player::startShowcaseCape() {
    body_.velocity = kShowcaseCapeVelocity;
    schedule([this](float dt) { spitCape(dt); }, kShowcaseCapeInterval, kShowcaseCapeKey);
}
