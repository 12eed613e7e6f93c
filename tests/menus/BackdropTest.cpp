/*
 * Checks what a menu backdrop builds into a scene for each variant and how it changes afterwards.
 * A test builds one into the fixture's parent scene with a chosen effects setting, then reads the
 * layers, blend modes, colours and opacities straight from the backdrop's fields. The tests of
 * motion also make that scene the running one and let time pass before they look. World colours
 * are checked both as a lookup and through the fill, set at once or tinted over time.
 */
#include "engine/core/Scene.h"
#include "ui/MenuBackdrop.h"
#include "tests/menus/MenuTestSupport.h"

namespace {

using Variant = MenuBackdrop::Variant;
constexpr eng::BlendFunc kDstColorOne{eng::BlendFactor::DstColor, eng::BlendFactor::One};

class BackdropTest : public menutest::MenuTest {
protected:
    MenuBackdrop build(Variant variant, int lowEfx) {
        // Has to be set before the build, which makes shapes or leaves them out according to this
        // setting.
        data().lowEfx = lowEfx;
        MenuBackdrop backdrop;
        backdrop.build(*parent, variant);
        return backdrop;
    }
    // Tests that build more than once replace this with a new scene first, so each backdrop stands
    // in a scene of its own.
    eng::RefPtr<eng::Scene> parent = eng::Scene::create();
};

struct ShapeCase {
    Variant variant;
    // The two counts are the children expected in the far and near layers.
    std::size_t far;
    std::size_t near;
    float nearScale;
    bool glow;
    eng::BlendFunc shapeBlend;
};

TEST_F(BackdropTest, ShapeCountsScalesAndGlowByVariant) {
    const ShapeCase cases[] = {
        {Variant::Menu, 16, 32, 2.5f, true, eng::BlendFunc::alphaBlend()},
        {Variant::CharacterSelect, 16, 32, 2.5f, true, eng::BlendFunc::alphaBlend()},
        {Variant::Stage, 10, 25, 3.0f, false, kDstColorOne},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        parent = eng::Scene::create();
        const MenuBackdrop backdrop = build(c.variant, 0);
        ASSERT_EQ(backdrop.bgLayerFar->getChildren().size(), c.far);
        ASSERT_EQ(backdrop.bgLayerNear->getChildren().size(), c.near);
        // Children are held as plain nodes, and the cast to a sprite gives access to the blend
        // function. Only the first shape of each layer is looked at.
        auto* nearShape = dynamic_cast<eng::Sprite*>(backdrop.bgLayerNear->getChildren().front().get());
        ASSERT_NE(nearShape, nullptr);
        EXPECT_FLOAT_EQ(nearShape->getScale(), c.nearScale);
        EXPECT_EQ(nearShape->getBlendFunc(), c.shapeBlend);
        EXPECT_FLOAT_EQ(backdrop.bgLayerFar->getChildren().front()->getScale(), 8.0f);
        EXPECT_EQ(backdrop.bgPortalGlow != nullptr, c.glow);
    }
}

// The shapes cover the screen and one screen around it on every side.
TEST_F(BackdropTest, ShapesLieWithinThreeScreensAroundTheView) {
    const MenuBackdrop backdrop = build(Variant::Menu, 0);
    for (eng::Node* layer : {backdrop.bgLayerFar.get(), backdrop.bgLayerNear.get()}) {
        for (const eng::RefPtr<eng::Node>& shape : layer->getChildren()) {
            // The view is 2272 by 1280 with its origin at the lower left. One more screen on each
            // side gives x from -2272 to 2 * 2272 = 4544 and y from -1280 to 2 * 1280 = 2560, with
            // the upper ends excluded.
            EXPECT_GE(shape->getPositionX(), -2272.0f);
            EXPECT_LT(shape->getPositionX(), 4544.0f);
            EXPECT_GE(shape->getPositionY(), -1280.0f);
            EXPECT_LT(shape->getPositionY(), 2560.0f);
        }
    }
}

TEST_F(BackdropTest, LowEffectsMakesNoShapesButKeepsTheRest) {
    for (Variant variant : {Variant::Menu, Variant::Stage}) {
        parent = eng::Scene::create();
        const MenuBackdrop backdrop = build(variant, 1);
        EXPECT_TRUE(backdrop.bgLayerFar->getChildren().empty());
        EXPECT_TRUE(backdrop.bgLayerNear->getChildren().empty());
        EXPECT_TRUE(backdrop.bgFill && backdrop.bgGradient && backdrop.bgOverlay);
        // The glow depends on the variant and not on the effects setting: Menu keeps it here, and
        // Stage has none in either mode.
        EXPECT_EQ(backdrop.bgPortalGlow != nullptr, variant == Variant::Menu);
    }
}

TEST_F(BackdropTest, PiecesSitInTheSceneWithTheirLook) {
    const MenuBackdrop backdrop = build(Variant::Menu, 1);
    EXPECT_EQ(backdrop.bgFill->getParent(), parent.get());
    EXPECT_EQ(backdrop.bgFill->getColor(), eng::Color3B(99, 182, 6));
    EXPECT_EQ(backdrop.bgFill->getPosition(), eng::Vec2(1136, 640));
    EXPECT_EQ(backdrop.bgGradient->getBlendFunc(), kDstColorOne);
    EXPECT_EQ(backdrop.bgOverlay->getLocalZOrder(), 9);
    EXPECT_EQ(backdrop.bgOverlay->getBlendFunc(), eng::BlendFunc::premultiplied());
    EXPECT_EQ(backdrop.bgOverlay->getOpacity(), 235);
    EXPECT_EQ(backdrop.bgPortalGlow->getOpacity(), 100);
    EXPECT_FLOAT_EQ(backdrop.bgPortalGlow->getScale(), 4.5f);
    EXPECT_EQ(backdrop.bgPortalGlow->getBlendFunc(), kDstColorOne);

    parent = eng::Scene::create();
    const MenuBackdrop select = build(Variant::CharacterSelect, 1);
    EXPECT_EQ(select.bgOverlay->getOpacity(), 200);
    EXPECT_EQ(select.bgPortalGlow->getOpacity(), 30);
}

// The glow turns once every 10 s and breathes between 2 and 6.5 every 16 s.
TEST_F(BackdropTest, MenuGlowTurnsAndBreathes) {
    // The glow's motion is read over time, so its scene has to be the running one before the
    // seconds pass.
    director().runWithScene(parent);
    const MenuBackdrop backdrop = build(Variant::Menu, 1);
    seconds(5.0f);
    // 5 s of a 10 s turn is 180 degrees. At 36 degrees a second, the tolerance of 2 allows for
    // about 0.055 s of frame rounding.
    EXPECT_NEAR(backdrop.bgPortalGlow->getRotation(), 180.0f, 2.0f);
    seconds(2.5f);
    // 7.5 s have passed in all, and the scale is at its lowest. The next 8.5 s bring the total to
    // 16 s, where it is at its highest.
    EXPECT_NEAR(backdrop.bgPortalGlow->getScale(), 2.0f, 0.05f);
    seconds(8.5f);
    EXPECT_NEAR(backdrop.bgPortalGlow->getScale(), 6.5f, 0.05f);
}

TEST_F(BackdropTest, WorldColoursAndNumbersOutsideTheSix) {
    const eng::Color3B expected[] = {{91, 152, 6},   {6, 99, 182},   {182, 44, 25},
                                     {32, 125, 125}, {165, 94, 25}, {125, 34, 115}};
    for (int world = 1; world <= 6; ++world) {
        ASSERT_TRUE(MenuBackdrop::worldColor(world).has_value());
        // Worlds count from 1 and the table from 0, so world 3 is compared with expected[2].
        EXPECT_EQ(*MenuBackdrop::worldColor(world), expected[world - 1]);
    }
    MenuBackdrop backdrop = build(Variant::Menu, 1);
    // 0 and 7 are the numbers just outside 1 to 6. Both calls must leave the fill in its menu
    // colour for them.
    for (int off : {0, 7, -1}) {
        backdrop.setWorldColor(off);
        backdrop.tintToWorldColor(off);
        EXPECT_EQ(backdrop.bgFill->getColor(), MenuBackdrop::kMenuFillColor) << off;
    }
    backdrop.setWorldColor(3);
    EXPECT_EQ(backdrop.bgFill->getColor(), eng::Color3B(182, 44, 25));
}

TEST_F(BackdropTest, TintReachesTheWorldColourIn085Seconds) {
    director().runWithScene(parent);
    MenuBackdrop backdrop = build(Variant::Menu, 1);
    // Sets the start colour at once, so the tint runs from world 1 to world 2 and both ends are
    // known.
    backdrop.setWorldColor(1);
    backdrop.tintToWorldColor(2);
    seconds(0.4f);
    const eng::Color3B midway = backdrop.bgFill->getColor();
    EXPECT_NE(midway, eng::Color3B(91, 152, 6));
    EXPECT_NE(midway, eng::Color3B(6, 99, 182));
    // Brings the total to 0.87 s, just past the 0.85 s of the tint, so the colour must now match
    // exactly and not nearly.
    seconds(0.47f);
    EXPECT_EQ(backdrop.bgFill->getColor(), eng::Color3B(6, 99, 182));
}

} // namespace
