/*
 * Checks the geometry of nodes: how position, anchor, scale and rotation combine into the
 * transform to the parent, and how these transforms chain into world space and back. `makeNode`
 * builds a node from position, size and anchor, and each test then adds the scale or rotation it
 * is about. Results that pass through a matrix are compared with `expectNear`, because rotation
 * and inversion leave small float errors. No scene or frame is needed, since the transforms can be
 * read from nodes off stage.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"

using eng::Node;
using eng::RefPtr;
using eng::Size;
using eng::Vec2;

namespace {

// Compares each coordinate on its own with a fixed tolerance of 0.001 units, whatever the size of
// the values.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

RefPtr<Node> makeNode(Vec2 position, Size content, Vec2 anchor) {
    RefPtr<Node> node = Node::create();
    node->setPosition(position);
    node->setContentSize(content);
    node->setAnchorPoint(anchor);
    return node;
}

TEST(TransformTest, AnchorShiftsContentAndScaleGrowsItAroundTheAnchor) {
    RefPtr<Node> node = makeNode(Vec2(100, 50), Size(40, 20), Vec2(0.5f, 0.5f));
    // The anchor lies 20 right and 10 up inside the content, so the box starts at (100 - 20, 50 -
    // 10) = (80, 40). At scale 2 these offsets double as well, giving (60, 30) and a size of 80 by
    // 40.
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(80, 40, 40, 20));
    node->setScale(2.0f);
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(60, 30, 80, 40));
    // The anchor point itself stays on the position.
    expectNear(node->getNodeToParentTransform().apply(Vec2(20, 10)), Vec2(100, 50), "anchor");
}

TEST(TransformTest, PositiveRotationTurnsClockwiseOnScreen) {
    RefPtr<Node> node = makeNode(Vec2(0, 0), Size(0, 0), Vec2(0, 0));
    node->setRotation(90.0f);
    // With y up, clockwise takes the +x axis to -y.
    expectNear(node->getNodeToParentTransform().apply(Vec2(10, 0)), Vec2(0, -10), "x axis");
    // The same quarter turn takes +y to +x; together with the x axis this rules out a mirrored
    // transform.
    expectNear(node->getNodeToParentTransform().apply(Vec2(0, 10)), Vec2(10, 0), "y axis");
}

TEST(TransformTest, FlippedScaleMirrorsAroundTheAnchor) {
    RefPtr<Node> node = makeNode(Vec2(100, 0), Size(40, 10), Vec2(0.5f, 0.0f));
    // The anchor is at content x 20. The left corner lies 20 to the left of it and lands 20 to the
    // right, at 120, while the right corner lands at 80.
    node->setScaleX(-1.0f);
    expectNear(node->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(120, 0), "left corner");
    expectNear(node->getNodeToParentTransform().apply(Vec2(40, 0)), Vec2(80, 0), "right corner");
    // The box keeps a positive width: its left edge is the smaller of the two mirrored corners.
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(80, 0, 40, 10));
}

TEST(TransformTest, NestedSpacesRoundTrip) {
    // The three levels mix rotation, uniform scale, a flip and a one-axis scale with uneven
    // anchors, so applying the steps in a wrong order would show in the results.
    RefPtr<Node> root = makeNode(Vec2(300, 200), Size(100, 100), Vec2(0.5f, 0.5f));
    root->setRotation(30.0f);
    root->setScale(1.5f);
    RefPtr<Node> middle = makeNode(Vec2(20, -10), Size(50, 30), Vec2(0.25f, 0.75f));
    middle->setScaleX(-1.0f);
    middle->setRotation(-75.0f);
    RefPtr<Node> leaf = makeNode(Vec2(5, 5), Size(8, 8), Vec2(0.5f, 0.5f));
    leaf->setScaleY(0.5f);
    root->addChild(middle);
    middle->addChild(leaf);

    // The points lie on the leaf's corner, at its centre and well outside it, since conversion is
    // not limited to the content area.
    const Vec2 points[] = {{0, 0}, {4, 4}, {-13.5f, 27.25f}, {1000, -300}};
    for (const Vec2& p : points) {
        const Vec2 world = leaf->convertToWorldSpace(p);
        expectNear(leaf->convertToNodeSpace(world), p, "leaf round trip");
        // World space is the chain of parent transforms.
        const Vec2 viaParents = root->getNodeToParentTransform().apply(
            middle->getNodeToParentTransform().apply(leaf->getNodeToParentTransform().apply(p)));
        expectNear(world, viaParents, "chain");
    }
}

TEST(TransformTest, WorldPointOfAChildOfAnUnrotatedLayerIsAnOffset) {
    RefPtr<Node> layer = makeNode(Vec2(-500, 40), Size(0, 0), Vec2(0, 0));
    RefPtr<Node> child = makeNode(Vec2(700, 100), Size(0, 0), Vec2(0, 0));
    layer->addChild(child);
    // Without rotation or scale the positions just add up: -500 + 700 = 200 and 40 + 100 = 140.
    // The next check goes the other way, from world space into the layer.
    expectNear(child->convertToWorldSpace(Vec2()), Vec2(200, 140), "child origin");
    expectNear(layer->convertToNodeSpace(Vec2(200, 140)), Vec2(700, 100), "back");
}

} // namespace
