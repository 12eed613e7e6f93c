#pragma once

#include "engine/core/Vec2.h"

// The hand-tuned numbers of the player's motion. Base values are scaled by
// kScale; the few products marked "double" are taken in double precision and
// rounded to float once, here, so every build gets the same floats.
struct PlayerTuning final {
    static constexpr float kScale = 1.5f;

    static constexpr float kGravity = kScale * 9800.0f;               // 14700 per s^2, down
    static constexpr float kWallSlide = kScale * 9800.0f * 0.25f;     // 3675, times dt
    static constexpr double kDamping = 0.85;                          // every step, in double
    static constexpr double kIdleFriction = 0.9;                      // no input, in double
    static constexpr float kRunAcceleration = static_cast<float>(static_cast<double>(kScale * 5000.0f) * 1.1); // 8250
    static constexpr float kJumpLift = kScale * 5500.0f;              // 8250 per s^2, up
    static constexpr float kMaxSpeedX = static_cast<float>(static_cast<double>(kScale * 2500.0f) * 1.1); // 4125
    static constexpr float kMinSpeedY = kScale * -1800.0f;            // -2700
    static constexpr float kMaxSpeedY = kScale * 1350.0f;             // 2025
    static constexpr float kFloorY = -1500.0f;
    static constexpr float kJumpImpulse = 2700.0f;                    // not scaled
    static constexpr eng::Vec2 kWallJumpImpulse = eng::Vec2(1850.0f, 1200.0f) * 1.5f; // (2775, 1800)
    static constexpr float kFastFallSpeed = -800.0f;

    static constexpr float kCameraRateX = 6.25f;
    static constexpr float kCameraRateY = 3.75f;
    static constexpr float kFarBackdropRate = 0.15f;
    static constexpr float kNearBackdropRate = 0.3f;
    static constexpr float kAnchorDeadZone = 1.0f;

    static constexpr float kWallReleaseDelay = 0.125f;
};

static_assert(PlayerTuning::kGravity == 14700.0f);
static_assert(PlayerTuning::kWallSlide == 3675.0f);
static_assert(PlayerTuning::kRunAcceleration == 8250.0f);
static_assert(PlayerTuning::kMaxSpeedX == 4125.0f);
static_assert(PlayerTuning::kMinSpeedY == -2700.0f && PlayerTuning::kMaxSpeedY == 2025.0f);
static_assert(PlayerTuning::kWallJumpImpulse == eng::Vec2(2775.0f, 1800.0f));
