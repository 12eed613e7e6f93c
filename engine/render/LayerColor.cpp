/*
 * Draws a rectangle in the node's own colour and opacity. The create() and init() overloads funnel
 * into the init() that takes a size, and draw() hands four equal corner colours to drawCorners(),
 * which subclasses can call with different ones.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return eng::create<LayerColor>(color);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return eng::create<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    // Fully transparent black: nothing shows until a colour and an opacity are set.
    return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(Color4B color) {
    const Size area = Director::getInstance().getVisibleSize();
    return init(color, area.width, area.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    setAnchorPoint({0.0f, 0.0f});
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const Color4B corners[4] = {color, color, color, color};
    drawCorners(renderer, nodeToWorld, corners);
}

void LayerColor::drawCorners(Renderer& renderer, const AffineTransform& nodeToWorld,
                             const Color4B (&colors)[4]) {
    // The corner order has to match the index pattern in Renderer::drawQuad(), which joins corners
    // 0, 1, 2 and 2, 1, 3. Texture v runs from 1 at the bottom edge to 0 at the top.
    const Size& size = getContentSize();
    const Vertex quad[4] = {
        {nodeToWorld.apply({0.0f, 0.0f}), colors[0], {0.0f, 1.0f}},
        {nodeToWorld.apply({size.width, 0.0f}), colors[1], {1.0f, 1.0f}},
        {nodeToWorld.apply({0.0f, size.height}), colors[2], {0.0f, 0.0f}},
        {nodeToWorld.apply({size.width, size.height}), colors[3], {1.0f, 0.0f}},
    };
    renderer.drawQuad(nullptr, quad, blend_);
}

} // namespace eng
