#pragma once

#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

// Flat-colour shapes in node space, for placeholders and debugging views.
// Shapes pile up until clear(); all of them go out as one batch of triangles,
// tinted by the node's displayed colour and opacity.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    // The filled rectangle between two opposite corners.
    void drawSolidRect(Vec2 corner, Vec2 oppositeCorner, Color4B color);
    // A filled convex polygon; fewer than three points draw nothing.
    void drawSolidPolygon(const std::vector<Vec2>& points, Color4B color);
    void drawSolidCircle(Vec2 center, float radius, int segments, Color4B color);
    // A line from a to b, `width` across.
    void drawSegment(Vec2 a, Vec2 b, float width, Color4B color);
    void clear();

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void addFan(const Vec2* points, int count, Color4B color);

    std::vector<Vertex> vertices_; // node space
    std::vector<int> indices_;
    std::vector<Vertex> worldVertices_; // reused each frame
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

} // namespace eng
