#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

// The layered backdrop behind every scene: a flat world colour, a gradient,
// two layers of large soft shapes scattered at random, the slowly turning and
// breathing glow (menus only) and an overlay on top.
//
// It is not a node of its own: its pieces are children of the scene layer
// that builds it, at z-order 0 (the overlay at 9), so that the scene's own
// content can lie between the backdrop and the overlay. This object only keeps
// the pieces at hand; the parent owns them in its tree.
//
// The stage variant has other shape counts, scales and blending and no glow;
// its two shape layers are meant to follow the player's backdrop anchors,
// which the stage sets up itself (action tag kFollowTag).
class MenuBackdrop final {
public:
    enum class Variant {
        Menu,             // title, stage select and the option screens
        CharacterSelect,  // the menu recipe with a lighter overlay and a fainter glow
        Stage,            // the stage scene
    };

    static constexpr int kBackZOrder = 0;
    static constexpr int kOverlayZOrder = 9;
    // Tag of the stage's follow actions on the two shape layers.
    static constexpr int kFollowTag = 44;
    // The fill before any world colour is set.
    static constexpr eng::Color3B kMenuFillColor{99, 182, 6};
    static constexpr float kWorldTintDuration = 0.85f;

    // The colour of world 1..6 (both sets share them); nothing for any other number.
    static std::optional<eng::Color3B> worldColor(int world);

    // Builds every piece as a child of `parent`, placed over the visible area.
    // With DataManager's lowEfx at 1 no shapes are made.
    void build(eng::Node& parent, Variant variant);

    // Sets the fill to the colour of world 1..6 at once; other numbers change nothing.
    void setWorldColor(int world);
    // Tints the fill to the colour of world 1..6 over `seconds`; other numbers change nothing.
    void tintToWorldColor(int world, float seconds = kWorldTintDuration);

    Variant variant() const { return variant_; }

    eng::RefPtr<eng::Sprite> bgFill;
    eng::RefPtr<eng::Sprite> bgGradient;
    eng::RefPtr<eng::Sprite> bgOverlay;
    eng::RefPtr<eng::Node> bgLayerFar;
    eng::RefPtr<eng::Node> bgLayerNear;
    // Menus only; null in the stage variant.
    eng::RefPtr<eng::Sprite> bgPortalGlow;

private:
    void buildFill(eng::Node& parent);
    void buildGradient(eng::Node& parent);
    void buildOverlay(eng::Node& parent);
    void buildShapeLayers(eng::Node& parent);
    void scatterShapes(eng::Node& layer, const char* image, int count, float scale);
    void buildGlow(eng::Node& parent);

    Variant variant_ = Variant::Menu;
};
