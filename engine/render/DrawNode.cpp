/*
 * Collects flat-colour shapes as one indexed triangle list. Each shape method works out its
 * outline and passes it to addFan(), which appends vertices and indices; draw() transforms and
 * tints a copy of the vertices and sends it off in a single call. The stored shapes are left
 * untouched by drawing, so the node can move or fade without being rebuilt.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// Multiplies two 0..255 channels as fractions, rounded to the nearest step: 200 and 128 give
// (25600 + 127) / 255 = 100. A factor of 255 leaves the other value unchanged.
std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

RefPtr<DrawNode> DrawNode::create() {
    return eng::create<DrawNode>();
}

void DrawNode::drawSolidRect(Vec2 corner, Vec2 oppositeCorner, Color4B color) {
    const Vec2 points[4] = {corner, {oppositeCorner.x, corner.y}, oppositeCorner, {corner.x, oppositeCorner.y}};
    addFan(points, 4, color);
}

void DrawNode::drawSolidPolygon(const std::vector<Vec2>& points, Color4B color) {
    addFan(points.data(), static_cast<int>(points.size()), color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, Color4B color) {
    // Fewer than three points enclose no area, so smaller counts become a triangle.
    segments = std::max(segments, 3);
    std::vector<Vec2> points(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points[static_cast<std::size_t>(i)] = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
    }
    addFan(points.data(), segments, color);
}

void DrawNode::drawSegment(Vec2 a, Vec2 b, float width, Color4B color) {
    const float length = a.distance(b);
    // Coinciding ends have no direction, and the division below would be by zero.
    if (length <= 0.0f) {
        return;
    }
    const Vec2 along = (b - a) / length;
    // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 4, side is (0,
    // 2) and the corners are (0, -2), (10, -2), (10, 2), (0, 2).
    const Vec2 side = Vec2(-along.y, along.x) * (width * 0.5f);
    const Vec2 points[4] = {a - side, b - side, b + side, a + side};
    addFan(points, 4, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

// Every triangle starts at the shape's first point, which fills the outline correctly only if it
// is convex. Four points added after 8 stored vertices give (8, 9, 10) and (8, 10, 11).
void DrawNode::addFan(const Vec2* points, int count, Color4B color) {
    if (count < 3) {
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) {
        vertices_.push_back({points[i], color, {0.0f, 0.0f}});
    }
    for (int i = 1; i + 1 < count; ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (indices_.empty()) {
        return;
    }
    const Color3B tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    worldVertices_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        worldVertices_[i] = {nodeToWorld.apply(v.position),
                             Color4B(modulate(v.color.r, tint.r), modulate(v.color.g, tint.g),
                                     modulate(v.color.b, tint.b), modulate(v.color.a, opacity)),
                             v.texCoord};
    }
    renderer.drawTriangles(nullptr, worldVertices_.data(), static_cast<int>(worldVertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), blend_);
}

} // namespace eng
