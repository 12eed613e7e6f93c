#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"

namespace eng {

// A flat-colour rectangle from its origin (anchor (0, 0)) over its content
// size; by default the whole design area. Colour and opacity are the node's
// own, so tint and fade actions work on it.
class LayerColor : public Node {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    bool init() override;
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    // The four corners in node space, bottom-left, bottom-right, top-left, top-right.
    void drawCorners(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B (&colors)[4]);

private:
    BlendFunc blend_ = BlendFunc::alphaBlend();
};

} // namespace eng
