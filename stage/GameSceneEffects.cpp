#include <cstdlib>

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Random.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "sound/SoundManager.h"
#include "stage/GameScene.h"

// Every effect sprite removes itself at the end of its own action sequence;
// nothing is kept or pooled. Each sprite takes all its random draws while it
// is set up, in the order written, before the next sprite is made.

namespace {

constexpr const char* kRing = "explosion-ring.png";
constexpr const char* kFlash = "explosion-flash.png";
constexpr const char* kBall = "explosion-ball.png";
constexpr int kEffectZ = 99;
constexpr float kRingTime = 0.65f;
constexpr float kFlashTime = 0.775f;
constexpr int kFlashBlinks = 75;
constexpr float kBorderOpenDelay = 0.75f;
constexpr float kBorderOpenTime = 1.0f;
constexpr float kBorderOpenScale = 1.2f;

// r mod n, one fresh draw.
float randomBelow(int n) {
    return static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, n));
}

eng::Vec2 ringJitter() {
    const float x = randomBelow(150) - 75;
    const float y = randomBelow(150) - 75;
    return eng::Vec2(x, y);
}

eng::Vec2 randomDirection() {
    const float x = randomBelow(1000) - 500;
    const float y = randomBelow(1000) - 500;
    const eng::Vec2 v(x, y);
    const float length = v.length();
    // Both draws at 500 give no direction: the ball then stays put.
    return length > 0 ? v / length : eng::Vec2();
}

float ballScale(float step) {
    return (randomBelow(5) + 1) * step;
}

eng::RefPtr<eng::Sprite> addSprite(eng::Node& parent, const char* picture, eng::Vec2 at, float scale) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent.addChild(sprite, kEffectZ);
    return sprite;
}

// Wait, then do `together` at once, then leave.
void runThenRemove(eng::Node& sprite, float delay, std::vector<eng::RefPtr<eng::FiniteTimeAction>> together) {
    sprite.runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::Spawn::create(together), eng::RemoveSelf::create()}));
}

// A ball flying out from `at` (explosions and bursts).
void addFlyingBall(eng::Node& parent, eng::Vec2 at, float scaleStep, int distanceRange, float distanceBase,
                   int delayRange, float delayStep, float time) {
    eng::RefPtr<eng::Sprite> ball = addSprite(parent, kBall, at, ballScale(scaleStep));
    const eng::Vec2 direction = randomDirection();
    const float distance = randomBelow(distanceRange) + distanceBase;
    const float delay = randomBelow(delayRange) * delayStep;
    runThenRemove(*ball, delay,
                  {eng::eased(eng::FadeOut::create(time), eng::Easing::SineIn),
                   eng::eased(eng::MoveBy::create(time, direction * distance), eng::Easing::ExponentialOut)});
}

} // namespace

void GameScene::addRing(eng::Node& parent, eng::Vec2 at, float startScale, float delay, float endScale, bool implode) {
    eng::RefPtr<eng::Sprite> ring = addSprite(parent, kRing, at + ringJitter(), startScale);
    runThenRemove(*ring, delay,
                  {eng::eased(eng::FadeOut::create(kRingTime), eng::Easing::SineIn),
                   eng::eased(eng::ScaleTo::create(kRingTime, endScale),
                         implode ? eng::Easing::ExponentialIn : eng::Easing::ExponentialOut)});
}

void GameScene::addFlash(eng::Node& parent, eng::Vec2 at, int index, bool implode) {
    eng::RefPtr<eng::Sprite> flash = addSprite(parent, kFlash, at, implode ? 2.0f : 0.0f);
    // An implosion's flash fades in from nothing.
    if (implode) flash->setOpacity(0);
    flash->setRotation(randomBelow(180) + 90.0f * index);
    flash->runAction(eng::RepeatForever::create(eng::Blink::create(kFlashTime, kFlashBlinks)));
    if (implode) {
        runThenRemove(*flash, 0.025f * index,
                      {eng::eased(eng::FadeIn::create(kFlashTime), eng::Easing::SineOut),
                       eng::eased(eng::ScaleTo::create(kFlashTime, 0.0f), eng::Easing::ExponentialIn)});
    } else {
        runThenRemove(*flash, 0.025f * index,
                      {eng::eased(eng::FadeOut::create(kFlashTime), eng::Easing::SineIn),
                       eng::eased(eng::ScaleTo::create(kFlashTime, 3.0f), eng::Easing::ExponentialOut)});
    }
}

void GameScene::animateExplosionAt(eng::Vec2 position) {
    for (int i = 0; i < 3; ++i) addRing(*worldLayer, position, 0.0f, 0.025f * i, 3.5f, false);
    for (int j = 0; j < 2; ++j) addFlash(*worldLayer, position, j, false);
    for (int k = 0; k < 72; ++k) addFlyingBall(*worldLayer, position, 0.05f, 875, 350, 12, 0.025f, 0.875f);
    shakeView();
}

// The four moves add up to nothing: the view ends where it started.
void GameScene::shakeView() {
    worldLayer->runAction(eng::Sequence::create(
        {eng::eased(eng::MoveBy::create(0.0775f, eng::Vec2(100, -100)), eng::Easing::SineIn),
         eng::MoveBy::create(0.0475f, eng::Vec2(-100, 0)), eng::MoveBy::create(0.0475f, eng::Vec2(100, 100)),
         eng::eased(eng::MoveBy::create(0.0775f, eng::Vec2(-100, 0)), eng::Easing::SineOut)}));
}

// Everything falls in onto the spawn point.
void GameScene::animateSpawnAt(eng::Vec2 position) {
    SoundManager::getInstance().playSFXFor(SFX_SPAWN, -1, false);
    for (int i = 0; i < 3; ++i) addRing(*worldLayer, position, 2.0f, 0.025f * i, 0.0f, true);
    for (int j = 0; j < 2; ++j) addFlash(*worldLayer, position, j, true);
    for (int k = 0; k < 48; ++k) {
        eng::RefPtr<eng::Sprite> ball = addSprite(*worldLayer, kBall, position, ballScale(0.05f));
        ball->setOpacity(0);  // fades in as it falls
        const eng::Vec2 direction = randomDirection();
        const eng::Vec2 offset = direction * (randomBelow(375) + 550);
        ball->setPosition(position + offset);
        const float delay = randomBelow(6) * 0.01f;
        runThenRemove(*ball, delay,
                      {eng::eased(eng::FadeIn::create(0.675f), eng::Easing::SineOut),
                       eng::eased(eng::MoveBy::create(0.675f, -offset), eng::Easing::ExponentialIn)});
    }
}

void GameScene::animateMiniExplosionAt(eng::Vec2 position) {
    addRing(*this, position, 0.0f, 0.0f, 0.5f, false);
    for (int k = 0; k < 12; ++k) addFlyingBall(*this, position, 0.02f, 100, 50, 12, 0.015f, kRingTime);
}

void GameScene::animateComponentsIn() {
    transitionBorder->setVisible(true);
    transitionBorder->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBorderOpenDelay),
         eng::eased(eng::ScaleTo::create(kBorderOpenTime, kBorderOpenScale), eng::Easing::SineIn),
         // Opened, its frame lies wholly outside the view; drawing its
         // transparent middle every frame would only cost fill.
         eng::CallFunc::create([this] { transitionBorder->setVisible(false); })}));
}

// The stage sends nothing off; its closing is the border scaling back.
void GameScene::animateComponentsOut() {}
