/*
 * Assembles a scene's backdrop from sprites and two layer nodes that it adds straight to the
 * caller's parent node. The build call records the variant, then runs one builder per piece, and
 * the builders read that variant to choose counts, scales, blending and opacity. Each builder
 * leaves its piece in a member, through which the world colour setters later reach the fill. Every
 * piece but the overlay shares one z-order, so only the order of the builder calls ranks them.
 */
#include "ui/MenuBackdrop.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "ui/VisibleArea.h"
#include "progress/DataManager.h"

namespace {

constexpr eng::BlendFunc kMultiplyAdd{eng::BlendFactor::DstColor, eng::BlendFactor::One};

struct ShapeRecipe {
    int farCount;
    float farScale;
    int nearCount;
    float nearScale;
};

constexpr ShapeRecipe kMenuShapes{16, 8.0f, 32, 2.5f};
constexpr ShapeRecipe kStageShapes{10, 8.0f, 25, 3.0f};

// A fresh non-negative pseudo-random integer folded into [min, max).
int randomBetween(int min, int max) {
    // The span max - min must be positive; -1000 and 2000 give 3000 possible values, -1000 to
    // 1999.
    return min + eng::randomBelow(eng::RandomStream::Effects, max - min);
}

} // namespace

std::optional<eng::Color3B> MenuBackdrop::worldColor(int world) {
    static constexpr eng::Color3B kColors[DataManager::kWorldCount] = {
        {91, 152, 6}, {6, 99, 182}, {182, 44, 25}, {32, 125, 125}, {165, 94, 25}, {125, 34, 115},
    };
    // Worlds count from 1 and the table from 0, so world 3 reads kColors[2], (182, 44, 25), while
    // 0 would index before the table without this guard.
    if (world < 1 || world > DataManager::kWorldCount) return std::nullopt;
    return kColors[world - 1];
}

void MenuBackdrop::build(eng::Node& parent, Variant variant) {
    // Must come first, as the builders below read variant_.
    variant_ = variant;
    buildFill(parent);
    buildGradient(parent);
    buildOverlay(parent);
    buildShapeLayers(parent);
    if (variant_ != Variant::Stage) buildGlow(parent);
}

void MenuBackdrop::setWorldColor(int world) {
    const std::optional<eng::Color3B> color = worldColor(world);
    // Before build there is no fill, and the call does nothing.
    if (color && bgFill) bgFill->setColor(*color);
}

void MenuBackdrop::tintToWorldColor(int world, float seconds) {
    const std::optional<eng::Color3B> color = worldColor(world);
    if (color && bgFill) bgFill->runAction(eng::TintTo::create(seconds, *color));
}

void MenuBackdrop::buildFill(eng::Node& parent) {
    const VisibleArea area = VisibleArea::current();
    bgFill = eng::Sprite::create("whitepixel.png");
    bgFill->setScaleX(area.width);
    bgFill->setScaleY(area.height);
    bgFill->setPosition(area.centre());
    bgFill->setColor(kMenuFillColor);
    parent.addChild(bgFill, kBackZOrder);
}

void MenuBackdrop::buildGradient(eng::Node& parent) {
    const VisibleArea area = VisibleArea::current();
    bgGradient = eng::Sprite::create("bg-gradient.png");
    // Stretched in width only; the height stays that of the image.
    bgGradient->setScaleX(area.width);
    bgGradient->setScaleY(1.0f);
    bgGradient->setPosition(area.centre());
    bgGradient->setBlendFunc(kMultiplyAdd);
    parent.addChild(bgGradient, kBackZOrder);
}

void MenuBackdrop::buildOverlay(eng::Node& parent) {
    bgOverlay = eng::Sprite::create("overlay.png");
    bgOverlay->setPosition(VisibleArea::current().centre());
    bgOverlay->setBlendFunc(eng::BlendFunc::premultiplied());
    bgOverlay->setOpacity(variant_ == Variant::CharacterSelect ? 200 : 235);
    parent.addChild(bgOverlay, kOverlayZOrder);
}

void MenuBackdrop::buildShapeLayers(eng::Node& parent) {
    bgLayerFar = eng::Node::create();
    bgLayerNear = eng::Node::create();
    parent.addChild(bgLayerFar, kBackZOrder);
    parent.addChild(bgLayerNear, kBackZOrder);
    // Leaves after both layers are in the parent, so they exist, though empty, for code that moves
    // them.
    if (DataManager::getInstance().lowEfx == 1) return;

    const ShapeRecipe& recipe = variant_ == Variant::Stage ? kStageShapes : kMenuShapes;
    scatterShapes(*bgLayerFar, "bg-1a.png", recipe.farCount, recipe.farScale);
    scatterShapes(*bgLayerNear, "bg-1b.png", recipe.nearCount, recipe.nearScale);
}

// The shapes cover three screens each way around the view, so a layer can
// drift by a whole screen before an edge shows.
void MenuBackdrop::scatterShapes(eng::Node& layer, const char* image, int count, float scale) {
    const VisibleArea area = VisibleArea::current();
    const int minX = static_cast<int>(-area.width);
    const int maxX = static_cast<int>(2 * area.width);
    const int minY = static_cast<int>(-area.height);
    const int maxY = static_cast<int>(2 * area.height);
    for (int i = 0; i < count; ++i) {
        eng::RefPtr<eng::Sprite> shape = eng::Sprite::create(image);
        const int x = randomBetween(minX, maxX);
        const int y = randomBetween(minY, maxY);
        shape->setPosition(static_cast<float>(x), static_cast<float>(y));
        shape->setScale(scale);
        shape->setOpacity(255);
        // Other variants keep the sprite's default blending.
        if (variant_ == Variant::Stage) shape->setBlendFunc(kMultiplyAdd);
        layer.addChild(shape);
    }
}

// One turn every 10 s against one breath every 16 s, so the glow never repeats quickly.
void MenuBackdrop::buildGlow(eng::Node& parent) {
    bgPortalGlow = eng::Sprite::create("portal-glow.png");
    bgPortalGlow->setPosition(VisibleArea::current().centre());
    bgPortalGlow->setScale(4.5f);
    bgPortalGlow->setBlendFunc(kMultiplyAdd);
    bgPortalGlow->setOpacity(variant_ == Variant::CharacterSelect ? 30 : 100);
    parent.addChild(bgPortalGlow, kBackZOrder);

    // Turning and scaling run as two separate endless actions because their periods differ; one
    // sequence would make them take turns.
    bgPortalGlow->runAction(eng::RepeatForever::create(eng::RotateBy::create(10.0f, 360.0f)));
    // The targets are absolute, so repeats don't drift: the first breath shrinks from 4.5 to 2.0,
    // and later ones start from 6.5.
    bgPortalGlow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(7.5f, 2.0f), eng::ScaleTo::create(8.5f, 6.5f)})));
}
