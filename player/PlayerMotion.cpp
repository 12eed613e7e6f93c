/*
 * Moves the player one step at a time and shows the result of a step on the figure. advance builds
 * up velocity from gravity, wall slide, drive and jump lift, limits it, and leaves the proposed
 * place in desiredPosition without moving the node. showBody instead takes a ready-made body,
 * copies its state and does set the position. Both pull the camera and backdrop anchors along
 * while the node is still at its old place.
 */
#include <algorithm>

#include "player/Player.h"
#include "player/PlayerTuning.h"

namespace {

// The products the tuning takes in double precision, narrowed once.
float scaledInDouble(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

// Moves `anchor` toward `target` by `rate` of the gap (per axis), unless it
// is already within the dead zone.
void pullAnchor(eng::Node& anchor, eng::Vec2 target, eng::Vec2 rate, float dt) {
    const eng::Vec2 from = anchor.getPosition();
    // The dead zone is measured on the straight distance, so a small gap on one axis is still
    // closed while the other is large.
    if (from.distance(target) <= PlayerTuning::kAnchorDeadZone) {
        return;
    }
    // With dt 0.02 and a rate of 6.25, a gap of 80 closes by 10. Rate times dt must stay below 1,
    // or the anchor overshoots: for 6.25 that means dt under 0.16.
    const eng::Vec2 gap = (target - from) * dt;
    anchor.setPosition(from + eng::Vec2(gap.x * rate.x, gap.y * rate.y));
}

} // namespace

void Player::advance(float dt, bool live) {
    if (!live) {
        return;
    }
    applyGravity(dt);
    // Has to follow gravity, which it overwrites, and precede the drive, so that a push away from
    // the wall survives.
    applyWallSlide(dt);
    bool puffMade = applyHorizontalDrive(dt);
    // The call stands left of the || on purpose: the other way round, a puff from running would
    // skip the jump lift.
    puffMade = applyJumpHold(dt, puffMade) || puffMade;
    clampVelocity();
    desiredPosition = integrate(dt);
    trailAnchors(dt);
    if (!puffMade && isFallingFast()) {
        spitGlow();
    }
    if (hasCape) {
        spitCape(dt);
    }
}

void Player::applyGravity(float dt) {
    velocity.y += -PlayerTuning::kGravity * dt;
}

// On a wall the slide replaces all speed, so the slide is tied to dt.
void Player::applyWallSlide(float dt) {
    if (isClingingWall()) {
        // At dt 1/60 this is a steady 61.25 downward, as nothing carries over between steps.
        velocity = eng::Vec2(0.0f, -PlayerTuning::kWallSlide * dt);
    }
}

bool Player::applyHorizontalDrive(float dt) {
    // Applied per step, not per second, so top running speed depends on the step rate. At 1/60 the
    // push is 137.5, and speed levels off near 137.5 / 0.15, about 917.
    velocity.x = scaledInDouble(velocity.x, PlayerTuning::kDamping);
    const float push = PlayerTuning::kRunAcceleration * dt;
    // Right wins when both directions are held.
    if (movingRight) {
        velocity.x += push;
    } else if (movingLeft) {
        velocity.x -= push;
    } else {
        // Comes on top of the damping: 1000 drops to 765 in one idle step.
        velocity.x = scaledInDouble(velocity.x, PlayerTuning::kIdleFriction);
        return false;
    }
    spitGlow();
    return true;
}

bool Player::applyJumpHold(float dt, bool puffMade) {
    if (!jumpHeld) {
        return false;
    }
    // Weaker than gravity, so holding jump only slows the fall: 14700 - 8250 leaves 6450 per
    // second squared downward.
    velocity.y += PlayerTuning::kJumpLift * dt;
    if (!puffMade) {
        spitGlow();
    }
    return true;
}

void Player::clampVelocity() {
    velocity.x = std::clamp(velocity.x, -PlayerTuning::kMaxSpeedX, PlayerTuning::kMaxSpeedX);
    velocity.y = std::clamp(velocity.y, PlayerTuning::kMinSpeedY, PlayerTuning::kMaxSpeedY);
}

eng::Vec2 Player::integrate(float dt) {
    eng::Vec2 target = getPosition() + velocity * dt;
    // From -1490 at speed -2700, a step of 1/60 aims at -1535 and is set back to -1500. landed
    // runs on each step that would end below the floor, not just on first touch.
    if (target.y < PlayerTuning::kFloorY) {
        target.y = PlayerTuning::kFloorY;
        velocity.y = 0.0f;
        landed();
    }
    return target;
}

void Player::showBody(const PlayerBody& body, const PlayerBody::Events& events, bool stepped, float dt) {
    if (stepped) {
        // The puffs and the anchors start from where the step began.
        trailAnchors(dt);
        if (events.glow) spitGlow();
        if (hasCape) spitCape(dt);
    }
    // The sign of the hit box's x scale records the facing last shown, so box and figure are
    // flipped together and only on a change.
    if (body.facingLeft != (hitBoxSprite->getScaleX() > 0.0f)) {
        hitBoxSprite->setScaleX(body.facingLeft ? kFacingLeftBoxScale : -kFacingLeftBoxScale);
        figureRoot->setScaleX(body.facingLeft ? kFacingLeftFigureScale : -kFacingLeftFigureScale);
    }
    movingLeft = body.movingLeft;
    movingRight = body.movingRight;
    jumpHeld = body.jumpHeld;
    jumping = body.jumping;
    doubleJumped = body.doubleJumped;
    clingingLeftWall = body.clingingLeftWall;
    clingingRightWall = body.clingingRightWall;
    velocity = body.velocity;
    desiredPosition = body.desiredPosition;
    setPosition(body.position);
    // The tuck comes first; recouncileAnimation may then replace it, but in the air it leaves it
    // alone once the jump pose has been shown.
    if (events.doubleJumped) animateDoubleJump();
    if (events.pose || events.jumped || events.landed || events.clung || events.wallJumped) recouncileAnimation();
}

// Anchors trail the committed position, not the proposed one.
void Player::trailAnchors(float dt) {
    const eng::Vec2 here = getPosition();
    pullAnchor(*cameraAnchor, here, eng::Vec2(PlayerTuning::kCameraRateX, PlayerTuning::kCameraRateY), dt);
    pullAnchor(*farBackdropAnchor, here,
               eng::Vec2(PlayerTuning::kFarBackdropRate, PlayerTuning::kFarBackdropRate), dt);
    pullAnchor(*nearBackdropAnchor, here,
               eng::Vec2(PlayerTuning::kNearBackdropRate, PlayerTuning::kNearBackdropRate), dt);
}
