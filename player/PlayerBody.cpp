#include "player/PlayerBody.h"

#include <algorithm>

#include "engine/core/AffineTransform.h"
#include "player/PlayerTuning.h"

namespace {

// How close to its end a wait counts as over, as the engine's intervals count.
constexpr float kEndTolerance = 1e-5f;

// The products the tuning takes in double precision, narrowed once.
float scaledInDouble(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

eng::Vec2 midpoint(eng::Vec2 a, eng::Vec2 b) {
    return (a + b) * 0.5f;
}

// Points at 0, 1/4, 1/2, 3/4 and 1 of the edge; the bottom list gives its
// middle point fourth.
PlayerBody::ContactPoints pointsAlong(eng::Vec2 first, eng::Vec2 last, bool middleFourth) {
    const eng::Vec2 middle = midpoint(first, last);
    const eng::Vec2 quarter = midpoint(first, middle);
    const eng::Vec2 threeQuarters = midpoint(middle, last);
    if (middleFourth) {
        return {first, quarter, threeQuarters, middle, last};
    }
    return {first, quarter, middle, threeQuarters, last};
}

} // namespace

// ------------------------------------------------------------------ the step

void PlayerBody::advance(float dt, bool live) {
    if (!live) {
        return;
    }
    applyGravity(dt);
    applyWallSlide(dt);
    bool puffMade = applyHorizontalDrive(dt);
    puffMade = applyJumpHold(dt, puffMade) || puffMade;
    clampVelocity();
    desiredPosition = integrate(dt);
    if (puffMade || isFallingFast()) {
        events.glow = true;
    }
}

void PlayerBody::applyGravity(float dt) {
    velocity.y += -PlayerTuning::kGravity * dt;
}

// On a wall the slide replaces all speed, so the slide is tied to dt.
void PlayerBody::applyWallSlide(float dt) {
    if (isClingingWall()) {
        velocity = eng::Vec2(0.0f, -PlayerTuning::kWallSlide * dt);
    }
}

bool PlayerBody::applyHorizontalDrive(float dt) {
    velocity.x = scaledInDouble(velocity.x, PlayerTuning::kDamping);
    const float push = PlayerTuning::kRunAcceleration * dt;
    if (movingRight) {
        velocity.x += push;
    } else if (movingLeft) {
        velocity.x -= push;
    } else {
        velocity.x = scaledInDouble(velocity.x, PlayerTuning::kIdleFriction);
        return false;
    }
    return true;
}

bool PlayerBody::applyJumpHold(float dt, bool) {
    if (!jumpHeld) {
        return false;
    }
    velocity.y += PlayerTuning::kJumpLift * dt;
    return true;
}

void PlayerBody::clampVelocity() {
    velocity.x = std::clamp(velocity.x, -PlayerTuning::kMaxSpeedX, PlayerTuning::kMaxSpeedX);
    velocity.y = std::clamp(velocity.y, PlayerTuning::kMinSpeedY, PlayerTuning::kMaxSpeedY);
}

eng::Vec2 PlayerBody::integrate(float dt) {
    eng::Vec2 target = position + velocity * dt;
    if (target.y < PlayerTuning::kFloorY) {
        target.y = PlayerTuning::kFloorY;
        velocity.y = 0.0f;
        landed();
    }
    return target;
}

void PlayerBody::advanceClock(float dt) {
    for (Release& release : releases_) {
        if (!release.waiting) continue;
        release.elapsed += dt;
        if (release.elapsed >= PlayerTuning::kWallReleaseDelay - kEndTolerance) {
            // Only the flags: the pose stays as it is until something else
            // changes it.
            release.waiting = false;
            clingingLeftWall = false;
            clingingRightWall = false;
        }
    }
}

// ------------------------------------------------------------ input and contact

void PlayerBody::jump() {
    jumpHeld = true;
    if (clingingLeftWall) {
        wallJump(kLeftWall);
        return;
    }
    if (clingingRightWall) {
        wallJump(kRightWall);
        return;
    }
    if (doubleJumped) {
        return; // only the held lift remains
    }
    if (!jumping) {
        // Also the first jump after walking off an edge: the air jump stays.
        jumping = true;
        events.jumped = true;
        events.pose = true;
    } else {
        doubleJumped = true;
        events.doubleJumped = true;
    }
    velocity.y = 0.0f;
    velocity.y += PlayerTuning::kJumpImpulse;
}

void PlayerBody::unjump() {
    jumpHeld = false;
}

void PlayerBody::wallJump(int side) {
    velocity.y = 0.0f;
    if (side == kLeftWall) {
        velocity += PlayerTuning::kWallJumpImpulse;
    } else if (side == kRightWall) {
        velocity += eng::Vec2(-PlayerTuning::kWallJumpImpulse.x, PlayerTuning::kWallJumpImpulse.y);
    }
    releaseWallNow();
    events.pose = true;
    jumping = true;
    events.wallJumped = true;
}

void PlayerBody::clingWall(int mode) {
    switch (mode) {
    case kLeftWall:
    case kRightWall: hangOn(static_cast<WallCode>(mode)); break;
    case kLetGoSoon: releaseWallSoon(); break;
    case kLetGoNow: releaseWallNow(); break;
    default: events.pose = true; break;
    }
}

void PlayerBody::hangOn(WallCode wall) {
    clingingLeftWall = wall == kLeftWall;
    clingingRightWall = wall == kRightWall;
    doubleJumped = false; // a wall gives the air jump back
    unjump();
    events.clung = true;
    events.pose = true;
}

void PlayerBody::releaseWallNow() {
    clingingLeftWall = false;
    clingingRightWall = false;
    events.pose = true;
}

// The release only clears the flags: a cling started meanwhile is cut short
// by it too.
void PlayerBody::releaseWallSoon() {
    events.pose = true;
    for (Release& release : releases_) {
        if (!release.waiting) {
            release = Release{0.0f, true};
            return;
        }
    }
    releases_.push_back(Release{0.0f, true});
}

void PlayerBody::moveLeft() {
    if (movingLeft) {
        return;
    }
    movingRight = false;
    movingLeft = true;
    facingLeft = true;
    events.pose = true;
}

void PlayerBody::moveRight() {
    if (movingRight) {
        return;
    }
    movingLeft = false;
    movingRight = true;
    facingLeft = false;
    events.pose = true;
}

void PlayerBody::stopHMovement() {
    movingLeft = false;
    movingRight = false;
    releaseWallSoon();
}

void PlayerBody::landed() {
    if (!jumping && !doubleJumped && !isClingingWall()) {
        return;
    }
    jumping = false;
    doubleJumped = false;
    events.landed = true;
    releaseWallSoon();
}

bool PlayerBody::isFallingFast() const {
    return velocity.y < PlayerTuning::kFastFallSpeed;
}

void PlayerBody::resetToStationary() {
    velocity = eng::Vec2();
    movingLeft = false;
    movingRight = false;
    jumpHeld = false;
    jumping = false;
    doubleJumped = false;
    clingingLeftWall = false;
    clingingRightWall = false;
    events.pose = true;
}

void PlayerBody::placeAt(eng::Vec2 at) {
    position = at;
    desiredPosition = at;
}

// ------------------------------------------------------------------ bounds

// The figure is only ever moved in play, so its box moves whole and keeps
// its exact size; the stage resolves collisions before it commits the move.
eng::Rect PlayerBody::boundingBox() const {
    eng::Rect box = facingLeft ? shape.facingLeftBox : shape.facingRightBox;
    const eng::AffineTransform toStage = eng::AffineTransform::placing(position, 0.0f, 1.0f, 1.0f, shape.anchorInPoints);
    box.origin += eng::Vec2(toStage.tx, toStage.ty);
    box.origin += desiredPosition - position;
    return box;
}

PlayerBody::ContactPoints PlayerBody::bottomPoints() const {
    const eng::Rect box = boundingBox();
    return pointsAlong(eng::Vec2(box.getMinX(), box.getMinY()), eng::Vec2(box.getMaxX(), box.getMinY()), true);
}

PlayerBody::ContactPoints PlayerBody::topPoints() const {
    const eng::Rect box = boundingBox();
    return pointsAlong(eng::Vec2(box.getMinX(), box.getMaxY()), eng::Vec2(box.getMaxX(), box.getMaxY()), false);
}

PlayerBody::ContactPoints PlayerBody::leftPoints() const {
    const eng::Rect box = boundingBox();
    return pointsAlong(eng::Vec2(box.getMinX(), box.getMaxY()), eng::Vec2(box.getMinX(), box.getMinY()), false);
}

PlayerBody::ContactPoints PlayerBody::rightPoints() const {
    const eng::Rect box = boundingBox();
    return pointsAlong(eng::Vec2(box.getMaxX(), box.getMaxY()), eng::Vec2(box.getMaxX(), box.getMinY()), false);
}
