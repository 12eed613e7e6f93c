/*
 * Draws what the player leaves behind: glow puffs, sparkles and the streaming cape. Puffs and
 * sparkles are added to the player's parent, so they stay in place while the player moves on, and
 * each ends its action by removing itself. generateGlowSprite returns a puff without an action,
 * which its caller must supply; generateSparkle starts the action itself and leaves the placing to
 * its caller. The puffs in play and in the menu share glowCount, which decides when a sparkle is
 * due.
 */
#include <cstdlib>

#include "engine/actions/EaseAction.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Random.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "player/Player.h"
#include "progress/DataManager.h"

namespace {

constexpr int kPuffZOrder = 1;
constexpr int kSparkleZOrder = 9;
// Must stay above the largest count in isSparkleCount, or that sparkle would never come.
constexpr int kGlowCycle = 60;
constexpr int kStaticGlowCycle = 25;
constexpr eng::Vec2 kStaticPuffOffset(-80.0f, 0.0f);
constexpr eng::Vec2 kStaticPuffDrift(-800.0f, 0.0f);

// Four sparkles in every sixty puffs.
bool isSparkleCount(int count) {
    return count == 15 || count == 25 || count == 30 || count == 50;
}

const char* sparkleImageFor(int character) {
    switch (character) {
    case 11:
        return "sparkle-bubble.png";
    case 5:
    case 23:
        return "sparkle-scross.png";
    case 8:
    case 38:
        return "sparkle-ncross.png";
    case 9:
    case 45:
        return "sparkle-star.png";
    case 18:
    case 24:
        return "sparkle-heart.png";
    case 12:
    case 20:
        return "sparkle-lines.png";
    default:
        // Characters not listed leave no sparkles; generateSparkle passes the null on.
        return nullptr;
    }
}

// A fresh draw of the effects' random generator in [0, range), shifted.
float randomOffset(int range, int shift) {
    // A range of 100 with a shift of 50 gives values from -50 to 49.
    return static_cast<float>(eng::randomBelow(eng::RandomStream::Effects, range) - shift);
}

void setLook(eng::Sprite& puff, int character) {
    // Scales the puff by the colour behind it before adding, so it glows over bright scenery and
    // vanishes over black. kPlainAdd brightens any background equally.
    constexpr eng::BlendFunc kMultiplyAdd{eng::BlendFactor::DstColor, eng::BlendFactor::One};
    constexpr eng::BlendFunc kPlainAdd{eng::BlendFactor::One, eng::BlendFactor::One};
    if (character == 5) {
        puff.setOpacity(55);
        // Returns before any blend function is set, so this character's puff keeps the sprite's
        // default blending.
        return;
    }
    puff.setOpacity(25);
    if (character == 26) {
        puff.setBlendFunc(kPlainAdd);
        puff.setColor(eng::Color3B(255, 155, 155));
    } else if (character == 27) {
        puff.setBlendFunc(kPlainAdd);
        puff.setColor(eng::Color3B(105, 165, 255));
    } else {
        puff.setBlendFunc(kMultiplyAdd);
    }
}

} // namespace

// ------------------------------------------------------------------- glow

eng::RefPtr<eng::Sprite> Player::generateGlowSprite() {
    eng::Node* parent = getParent();
    if (!parent) {
        return nullptr; // nowhere to leave a trail yet
    }
    eng::RefPtr<eng::Sprite> puff = eng::Sprite::create(characterNumber == 5 ? "rainbow-glow.png" : "trail-glow.png");
    if (!puff) {
        return nullptr;
    }
    puff->setPosition(getPosition());
    puff->setScaleX(2.0f);
    puff->setScaleY(1.0f);
    puff->setColor(eng::Color3B::white());
    // Has to follow the white tint above, which would otherwise wipe out the colours of characters
    // 26 and 27.
    setLook(*puff, characterNumber);
    parent->addChild(puff, kPuffZOrder);
    return puff;
}

void Player::spitGlow() {
    // Leaving here also holds glowCount still, so sparkles pause together with the puffs.
    if (DataManager::getInstance().lowEfx == 1 || isClingingWall()) {
        return;
    }
    if (eng::RefPtr<eng::Sprite> puff = generateGlowSprite()) {
        // The fade is over after 0.415 s, but the spawn lasts as long as its longest action, so
        // the puff is removed at 0.725 s.
        puff->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::ScaleTo::create(0.725f, 0.0f),
                                 eng::eased(eng::FadeOut::create(0.415f), eng::Easing::QuarticIn)}),
             eng::RemoveSelf::create()}));
    }
    spitSparkleIfDue();
    // The count is checked before it advances, so starting from 0 the first sparkle comes with the
    // sixteenth puff. It advances even when no puff could be made.
    glowCount = (glowCount + 1) % kGlowCycle;
}

void Player::spitSparkleIfDue() {
    if (isSparkleCount(glowCount)) {
        spitSparkle();
    }
}

// The menu figure runs on the spot, so its puffs stream off to the left.
void Player::spitGlowStatic() {
    if (isClingingWall()) {
        return;
    }
    if (eng::RefPtr<eng::Sprite> puff = generateGlowSprite()) {
        // Replaces the position generateGlowSprite gave. The puff then drifts 800 to the left in
        // 0.85 s, about 390 of it before it has faded out.
        puff->setPosition(getPosition() + kStaticPuffOffset);
        puff->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::ScaleTo::create(0.85f, 0.0f),
                                 eng::eased(eng::FadeOut::create(0.415f), eng::Easing::QuarticIn),
                                 eng::MoveBy::create(0.85f, kStaticPuffDrift)}),
             eng::RemoveSelf::create()}));
    }
    countStaticGlow();
}

void Player::countStaticGlow() {
    // From 0, 24 calls return here and the 25th goes on. A higher count left over from spitGlow
    // goes on at once.
    if (++glowCount < kStaticGlowCycle) {
        return;
    }
    if (eng::RefPtr<eng::Sprite> sparkle = generateSparkle()) {
        // Gives -300 to -126, always left of the figure, where its puffs stream. Drawing dx and dy
        // in separate statements fixes the order in which the generator is used.
        const float dx = randomOffset(175, 300);
        const float dy = randomOffset(100, 50);
        sparkle->setPosition(getPosition() + eng::Vec2(dx, dy));
    }
    // Reset even for a character without sparkles, so the count stays bounded.
    glowCount = 0;
}

// ---------------------------------------------------------------- sparkle

eng::RefPtr<eng::Sprite> Player::generateSparkle() {
    const char* image = sparkleImageFor(characterNumber);
    eng::Node* parent = getParent();
    if (!image || !parent) {
        return nullptr;
    }
    eng::RefPtr<eng::Sprite> sparkle = eng::Sprite::create(image);
    if (!sparkle) {
        return nullptr;
    }
    parent->addChild(sparkle, kSparkleZOrder);
    // Grows from nothing to a quarter of the image's size. Removal waits for the 0.915 s fade, the
    // longest of the three actions.
    sparkle->setScale(0.0f);
    sparkle->setOpacity(255);
    // The caller places it; the rise is relative, so it starts from there.
    sparkle->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::eased(eng::ScaleTo::create(0.65f, 0.25f), eng::Easing::SineOut),
                             eng::eased(eng::FadeOut::create(0.915f), eng::Easing::QuarticIn),
                             eng::eased(eng::MoveBy::create(0.85f, eng::Vec2(0.0f, 10.0f)), eng::Easing::SineOut)}),
         eng::RemoveSelf::create()}));
    return sparkle;
}

void Player::spitSparkle() {
    if (isClingingWall()) {
        return;
    }
    if (eng::RefPtr<eng::Sprite> sparkle = generateSparkle()) {
        const float dx = randomOffset(100, 50);
        const float dy = randomOffset(100, 50);
        sparkle->setPosition(getPosition() + eng::Vec2(dx, dy));
    }
}

// ------------------------------------------------------------------- cape

void Player::initCape() {
    // Needs buildPuppet first, for the root and the torso's height. As a child of the root, the
    // cape turns and leans with the figure.
    cape.build(*figureRoot, headRestY(), capeColor);
}

// The time step is unused; the parameter lets the per-step call and the menu timer pass theirs. In
// the menus the velocity is the fixed one set by startShowcaseCape.
void Player::spitCape(float) {
    if (!hasCape) {
        return;
    }
    cape.stream({body_.velocity, body_.jumping, isClingingWall(), body_.movingLeft, body_.movingRight});
}
