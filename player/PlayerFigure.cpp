/*
 * Builds the player's figure as a tree of sprites and sets its tint. The torso, head and four
 * upper limbs hang on figureRoot, and each lower limb hangs on its upper limb, so turning an upper
 * arm carries the lower arm along. buildPuppet runs the steps in a fixed order: parts first, then
 * glow outlines, then hanging. The geometry methods read the sizes of the loaded sprites, so they
 * need makeParts to have run; the poses use the same methods to place the limbs.
 */
#include <cstdio>
#include <string>

#include "player/Player.h"

namespace {

constexpr int kFigureZOrder = 2;
// Equals the idle pose's figure position in PlayerPoses.cpp; if the two differ, the first idle
// pose makes a new figure drift.
constexpr eng::Vec2 kFigureRestPosition(0.0f, 20.0f);
// showBody later overwrites the x scale with a signed one to turn the figure, so this value lasts
// only in y.
constexpr float kFigureScale = 1.2f;

// Joints: hinge anchors as fractions of a part's size, and how far the lower
// part's hinge sits above the upper part's bottom.
constexpr eng::Vec2 kTorsoAnchor(0.5f, 0.5f);
constexpr eng::Vec2 kHeadAnchor(0.5f, 0.0f);
constexpr eng::Vec2 kUpperArmAnchor(0.5f, 1.0f);
// The hinge lies inside the part, not at its edge: on a lower arm 50 high it is 40.8 above the
// bottom, so the arm's top overlaps the elbow.
constexpr eng::Vec2 kLowerArmAnchor(0.5f, 0.816f);
constexpr eng::Vec2 kLegAnchor(0.5f, 0.827f);
constexpr float kElbowRise = 3.5f;
constexpr float kKneeRise = 4.5f;
constexpr int kFrontZOrder = 0;
constexpr int kBehindZOrder = -1;

constexpr eng::Color3B kDisabledTint(25, 25, 25);
constexpr double kNarrowLegs = 0.8; // the product is taken in double precision

// The glow outline a few characters wear around every part.
struct GlowOutline {
    int character;
    // When false, both tints are ignored and the glow image keeps its own colours.
    bool tinted;
    eng::Color3B headTint;
    eng::Color3B otherTint;
    float scale;
};

constexpr GlowOutline kGlowOutlines[] = {
    {0, false, eng::Color3B::white(), eng::Color3B::white(), 1.0f},
    {5, false, eng::Color3B::white(), eng::Color3B::white(), 1.5f},
    {26, true, eng::Color3B(255, 105, 105), eng::Color3B(255, 155, 155), 1.5f},
    {27, true, eng::Color3B(105, 165, 255), eng::Color3B(105, 165, 255), 1.5f},
};

// The result points into the constant table, so it stays valid; null means the character wears no
// outline.
const GlowOutline* glowOutlineFor(int character) {
    for (const GlowOutline& outline : kGlowOutlines) {
        if (outline.character == character) {
            return &outline;
        }
    }
    return nullptr;
}

// Number 5 and "head" give "5-player-head.png". A name over 63 characters would be cut off.
std::string partImage(int number, const char* part) {
    char name[64];
    std::snprintf(name, sizeof name, "%d-player-%s.png", number, part);
    return name;
}

// A missing image already falls back to the placeholder; an empty sprite
// keeps the figure whole even if that fails.
eng::RefPtr<eng::Sprite> makeSprite(const std::string& file) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(file);
    return sprite ? sprite : eng::Sprite::create();
}

// The position is in the parent's coordinates: around the origin for figureRoot, from the lower
// left corner for an upper limb.
void hang(eng::Node& parent, const eng::RefPtr<eng::Sprite>& part, int zOrder, eng::Vec2 anchor,
          eng::Vec2 position) {
    part->setAnchorPoint(anchor);
    part->setPosition(position);
    parent.addChild(part, zOrder);
}

void addGlow(eng::Sprite& part, const char* image, const GlowOutline& outline, eng::Color3B tint) {
    eng::RefPtr<eng::Sprite> glow = makeSprite(image);
    const eng::Size size = part.getContentSize();
    // Half the part's size puts the glow on its centre: a part of 40 by 60 gets it at (20, 30).
    glow->setPosition(size.width / 2.0f, size.height / 2.0f);
    glow->setScale(outline.scale);
    if (outline.tinted) {
        glow->setColor(tint);
    }
    part.addChild(glow, kBehindZOrder);
}

} // namespace

void Player::buildPuppet(int number) {
    // Must be set before addGlowOutline, which looks the outline up by this number.
    characterNumber = number;
    // Poses hold the parts they move; new parts need new poses.
    for (PuppetPose& pose : poses) {
        pose.clear();
    }
    figureRoot = eng::Node::create();
    figureRoot->setPosition(kFigureRestPosition);
    figureRoot->setScale(kFigureScale);
    addChild(figureRoot, kFigureZOrder);
    makeParts(number);
    // Comes before hangParts so that each glow is added ahead of the lower limb. Both have the
    // same z on an upper limb, and the tie leaves the glow underneath.
    addGlowOutline();
    hangParts();
}

// Left and right limbs load the same images but are separate sprites, since each is posed on its
// own.
void Player::makeParts(int number) {
    head = makeSprite(partImage(number, "head"));
    torso = makeSprite(partImage(number, "body"));
    upperArmL = makeSprite(partImage(number, "uarm"));
    lowerArmL = makeSprite(partImage(number, "larm"));
    upperArmR = makeSprite(partImage(number, "uarm"));
    lowerArmR = makeSprite(partImage(number, "larm"));
    upperLegL = makeSprite(partImage(number, "uleg"));
    lowerLegL = makeSprite(partImage(number, "lleg"));
    upperLegR = makeSprite(partImage(number, "uleg"));
    lowerLegR = makeSprite(partImage(number, "lleg"));
    // Each part carries its own tint: a darkened upper arm must not darken
    // its lower arm twice over, nor the glow outline around it.
    for (eng::Sprite* part : parts()) {
        part->setCascadeColorEnabled(false);
    }
}

void Player::addGlowOutline() {
    const GlowOutline* outline = glowOutlineFor(characterNumber);
    if (!outline) {
        return;
    }
    addGlow(*head, "player-head-glow.png", *outline, outline->headTint);
    addGlow(*torso, "player-body-glow.png", *outline, outline->otherTint);
    for (eng::Sprite* arm : {upperArmL.get(), lowerArmL.get(), upperArmR.get(), lowerArmR.get()}) {
        addGlow(*arm, "player-arm-glow.png", *outline, outline->otherTint);
    }
    for (eng::Sprite* leg : {upperLegL.get(), lowerLegL.get(), upperLegR.get(), lowerLegR.get()}) {
        addGlow(*leg, "player-leg-glow.png", *outline, outline->otherTint);
    }
}

// The order of adding settles ties in z: the head over the torso, the right
// upper arm over both.
void Player::hangParts() {
    const std::array<eng::Vec2, 4> rest = restLimbPositions();
    const float elbowX = upperArmWidth() / 2.0f;
    const float kneeX = upperLegWidth() / 2.0f;
    hang(*figureRoot, torso, kFrontZOrder, kTorsoAnchor, eng::Vec2());
    hang(*figureRoot, head, kFrontZOrder, kHeadAnchor, eng::Vec2(0.0f, headRestY()));
    // The left arm goes behind the torso and the right one in front, which gives the flat figure
    // its depth.
    hang(*figureRoot, upperArmL, kBehindZOrder, kUpperArmAnchor, rest[0]);
    // The elbow is halfway across the upper arm and 3.5 above its bottom edge.
    hang(*upperArmL, lowerArmL, kBehindZOrder, kLowerArmAnchor, eng::Vec2(elbowX, kElbowRise));
    hang(*figureRoot, upperArmR, kFrontZOrder, kUpperArmAnchor, rest[1]);
    hang(*upperArmR, lowerArmR, kBehindZOrder, kLowerArmAnchor, eng::Vec2(elbowX, kElbowRise));
    hang(*figureRoot, upperLegL, kBehindZOrder, kLegAnchor, rest[2]);
    hang(*upperLegL, lowerLegL, kBehindZOrder, kLegAnchor, eng::Vec2(kneeX, kKneeRise));
    hang(*figureRoot, upperLegR, kBehindZOrder, kLegAnchor, rest[3]);
    hang(*upperLegR, lowerLegR, kBehindZOrder, kLegAnchor, eng::Vec2(kneeX, kKneeRise));
}

// ------------------------------------------------------------------ geometry

eng::Size Player::bodySize() const {
    return torso->getContentSize();
}

// The left arm stands for both, as both use the same image; upperLegWidth relies on the same for
// the legs.
float Player::upperArmWidth() const {
    return upperArmL->getContentSize().width;
}

float Player::upperLegWidth() const {
    return upperLegL->getContentSize().width;
}

// The torso is centred on the root's origin, so half its height is its top edge. The head's bottom
// rests there, and initCape attaches the cape at the same height.
float Player::headRestY() const {
    return bodySize().height / 2.0f;
}

// In the order upperArmL, upperArmR, upperLegL, upperLegR.
std::array<eng::Vec2, 4> Player::restLimbPositions() const {
    // With a torso of 40 by 60 and legs 10 wide, the arms sit at the top corners, (-20, 30) and
    // (20, 30), and the legs at (-15, -30) and (15, -30), their outer edges flush with the torso.
    const float halfW = bodySize().width / 2.0f;
    const float halfH = bodySize().height / 2.0f;
    const float legHalfW = upperLegWidth() / 2.0f;
    return {eng::Vec2(-halfW, halfH), eng::Vec2(halfW, halfH), eng::Vec2(-halfW + legHalfW, -halfH),
            eng::Vec2(halfW - legHalfW, -halfH)};
}

// Raised arms and narrow legs, shared by every pose but idle.
std::array<eng::Vec2, 4> Player::raisedLimbPositions() const {
    const float halfW = bodySize().width / 2.0f;
    const float halfH = bodySize().height / 2.0f;
    const float legHalfW = upperLegWidth() / 2.0f;
    // The poses that use this squeeze the torso to 0.8 of its width. The legs hang on the root,
    // not the torso, so they must be moved in to match: with a torso 40 wide and legs 10 wide,
    // from 15 to 11 off centre.
    const float narrowHalfW = static_cast<float>(static_cast<double>(halfW) * kNarrowLegs);
    return {eng::Vec2(-halfW + 5.0f, halfH - 3.0f), eng::Vec2(halfW - 5.0f, halfH - 3.0f),
            eng::Vec2(-narrowHalfW + legHalfW, -halfH), eng::Vec2(narrowHalfW - legHalfW, -halfH)};
}

// The order must match the two position arrays above, because placeUpperLimbs pairs them by index.
std::array<eng::Sprite*, 4> Player::upperLimbs() const {
    return {upperArmL.get(), upperArmR.get(), upperLegL.get(), upperLegR.get()};
}

std::array<eng::Sprite*, 10> Player::parts() const {
    return {head.get(),      torso.get(),     upperArmL.get(), lowerArmL.get(), upperArmR.get(),
            lowerArmR.get(), upperLegL.get(), lowerLegL.get(), upperLegR.get(), lowerLegR.get()};
}

// ---------------------------------------------------------------------- look

void Player::setToDisabledColor(bool disabled) {
    for (eng::Sprite* part : parts()) {
        // White restores the image's own colours. Glow outlines keep their tint either way, since
        // the parts do not pass colour on.
        part->setColor(disabled ? kDisabledTint : eng::Color3B::white());
    }
    // The cape returns to its own colour rather than to white.
    if (hasCape) {
        cape.setTint(disabled ? kDisabledTint : capeColor);
    }
}
