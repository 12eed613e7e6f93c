#include "player/Player.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"
#include "player/PlayerTuning.h"

namespace {

constexpr const char* kHitBoxImage = "player4.png";
constexpr int kHitBoxZOrder = 0;

} // namespace

bool Player::init(int number, bool wearsCape, eng::Color3B color) {
    if (!eng::Node::init()) {
        return false;
    }
    hasCape = wearsCape;
    capeColor = color;
    makeHitBox();
    buildPuppet(number);
    if (hasCape) {
        initCape();
    }
    desiredPosition = eng::Vec2();
    resetToStationary();
    makeAnchors();
    return true;
}

void Player::makeHitBox() {
    hitBoxSprite = eng::Sprite::create(kHitBoxImage);
    if (!hitBoxSprite) {
        hitBoxSprite = eng::Sprite::create();
    }
    hitBoxSprite->setPosition(0.0f, 0.0f);
    addChild(hitBoxSprite, kHitBoxZOrder);
    hitBoxSprite->setVisible(false);
    setContentSize(hitBoxSprite->getContentSize());
}

void Player::makeAnchors() {
    cameraAnchor = eng::Node::create();
    farBackdropAnchor = eng::Node::create();
    nearBackdropAnchor = eng::Node::create();
    for (const eng::RefPtr<eng::Node>& anchor : {cameraAnchor, farBackdropAnchor, nearBackdropAnchor}) {
        anchor->setPosition(getPosition());
    }
}

// ------------------------------------------------------------ input and contact

void Player::jump() {
    jumpHeld = true;
    if (clingingLeftWall) {
        wallJump(1);
        return;
    }
    if (clingingRightWall) {
        wallJump(2);
        return;
    }
    if (doubleJumped) {
        return; // only the held lift remains
    }
    if (!jumping) {
        // Also the first jump after walking off an edge: the air jump stays.
        jumping = true;
        recouncileAnimation();
    } else {
        animateDoubleJump();
        doubleJumped = true;
    }
    velocity.y = 0.0f;
    velocity.y += PlayerTuning::kJumpImpulse;
}

void Player::unjump() {
    jumpHeld = false;
}

void Player::wallJump(int side) {
    velocity.y = 0.0f;
    if (side == 1) {
        velocity += PlayerTuning::kWallJumpImpulse;
    } else if (side == 2) {
        velocity += eng::Vec2(-PlayerTuning::kWallJumpImpulse.x, PlayerTuning::kWallJumpImpulse.y);
    }
    clingWall(-1);
    jumping = true;
    recouncileAnimation();
}

void Player::clingWall(int mode) {
    if (mode == 1 || mode == 2) {
        clingingLeftWall = mode == 1;
        clingingRightWall = mode == 2;
        doubleJumped = false; // a wall gives the air jump back
        unjump();
    } else if (mode == -1) {
        clingingLeftWall = false;
        clingingRightWall = false;
    } else if (mode == 0) {
        // The release only clears the flags: a cling started meanwhile is cut
        // short by it too, and the pose is left as it is.
        runAfterDelay(wallReleases, PlayerTuning::kWallReleaseDelay, &Player::letGoOfWall);
    }
    recouncileAnimation();
}

void Player::letGoOfWall() {
    clingingLeftWall = false;
    clingingRightWall = false;
}

// Waits-and-calls are kept and re-run. Requests may overlap (a landing and
// a released key within the wait), and each keeps its own timing, so a new
// one is made only when every kept one is still waiting.
void Player::runAfterDelay(std::vector<eng::RefPtr<eng::Action>>& kept, float delay, void (Player::*call)()) {
    for (const eng::RefPtr<eng::Action>& action : kept) {
        if (!action->isRunning()) {
            runAction(action);
            return;
        }
    }
    kept.push_back(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::CallFunc::create([this, call] { (this->*call)(); })}));
    runAction(kept.back());
}

void Player::moveLeft() {
    if (movingLeft) {
        return;
    }
    movingRight = false;
    movingLeft = true;
    hitBoxSprite->setScaleX(kFacingLeftBoxScale);
    figureRoot->setScaleX(kFacingLeftFigureScale);
    recouncileAnimation();
}

void Player::moveRight() {
    if (movingRight) {
        return;
    }
    movingLeft = false;
    movingRight = true;
    hitBoxSprite->setScaleX(-kFacingLeftBoxScale);
    figureRoot->setScaleX(-kFacingLeftFigureScale);
    recouncileAnimation();
}

void Player::stopHMovement() {
    movingLeft = false;
    movingRight = false;
    clingWall(0);
    recouncileAnimation();
}

void Player::landed() {
    if (!jumping && !doubleJumped && !isClingingWall()) {
        return;
    }
    jumping = false;
    doubleJumped = false;
    clingWall(0);
    recouncileAnimation();
}

bool Player::isFallingFast() const {
    return velocity.y < PlayerTuning::kFastFallSpeed;
}

void Player::resetToStationary() {
    velocity = eng::Vec2();
    movingLeft = false;
    movingRight = false;
    jumpHeld = false;
    jumping = false;
    doubleJumped = false;
    clingingLeftWall = false;
    clingingRightWall = false;
    recouncileAnimation();
}
