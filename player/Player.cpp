#include "player/Player.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "player/PlayerTuning.h"

namespace {

constexpr const char* kHitBoxImage = "player4.png";
constexpr int kHitBoxZOrder = 0;

// Moves `anchor` toward `target` by `rate` of the gap (per axis), unless it
// is already within the dead zone.
void pullAnchor(eng::Node& anchor, eng::Vec2 target, eng::Vec2 rate, float dt) {
    const eng::Vec2 from = anchor.getPosition();
    if (from.distance(target) <= PlayerTuning::kAnchorDeadZone) {
        return;
    }
    const eng::Vec2 gap = (target - from) * dt;
    anchor.setPosition(from + eng::Vec2(gap.x * rate.x, gap.y * rate.y));
}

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
    recouncileAnimation();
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

// ------------------------------------------------------------ showing the body

void Player::showBody(const PlayerBody& body, const PlayerBody::Events& events, bool stepped, float dt) {
    if (stepped) {
        // The puffs and the anchors start from where the step began.
        trailAnchors(dt);
        if (events.glow) spitGlow();
    }
    if (body.facingLeft != (hitBoxSprite->getScaleX() > 0.0f)) {
        hitBoxSprite->setScaleX(body.facingLeft ? kFacingLeftBoxScale : -kFacingLeftBoxScale);
        figureRoot->setScaleX(body.facingLeft ? kFacingLeftFigureScale : -kFacingLeftFigureScale);
    }
    body_ = body;
    setPosition(body.position);
    // The cape streams against the speed the step gave.
    if (stepped && hasCape) spitCape(dt);
    if (events.doubleJumped) animateDoubleJump();
    if (events.pose || events.jumped || events.landed || events.clung || events.wallJumped) recouncileAnimation();
}

void Player::placeAt(eng::Vec2 at) {
    body_.placeAt(at);
    setPosition(at);
    for (const eng::RefPtr<eng::Node>& anchor : {cameraAnchor, farBackdropAnchor, nearBackdropAnchor}) {
        anchor->setPosition(at);
    }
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
