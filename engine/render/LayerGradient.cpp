/*
 * Shades a rectangle by giving its corners separate colours, which are blended across the
 * triangles when drawn. The setters only store the corner colours; draw() multiplies them by the
 * node's displayed colour and opacity each time and leaves the rest to LayerColor::drawCorners().
 */
#include "engine/render/LayerGradient.h"

#include "engine/core/Director.h"

namespace eng {

namespace {

// Product of two 0..255 fractions, rounded to nearest: a corner alpha of 200 under an opacity of
// 128 becomes (25600 + 127) / 255 = 100.
std::uint8_t modulate(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) {
    return eng::create<LayerGradient>(start, end);
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, float width, float height) {
    return eng::create<LayerGradient>(start, end, width, height);
}

bool LayerGradient::init() {
    return init(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::init(Color4B start, Color4B end) {
    const Size area = Director::getInstance().getVisibleSize();
    return init(start, end, area.width, area.height);
}

bool LayerGradient::init(Color4B start, Color4B end, float width, float height) {
    // The node's own colour stays white: the corners carry the colours.
    LayerColor::init(Color4B(255, 255, 255, 255), width, height);
    setStartColor(start);
    setEndColor(end);
    return true;
}

// Replaces both top corners, including any set one by one through setCornerColors(); setEndColor()
// does the same at the bottom.
void LayerGradient::setStartColor(Color4B color) {
    corners_[TopLeft] = color;
    corners_[TopRight] = color;
}

void LayerGradient::setEndColor(Color4B color) {
    corners_[BottomLeft] = color;
    corners_[BottomRight] = color;
}

void LayerGradient::setCornerColors(Color4B bottomLeft, Color4B bottomRight, Color4B topLeft, Color4B topRight) {
    corners_[BottomLeft] = bottomLeft;
    corners_[BottomRight] = bottomRight;
    corners_[TopLeft] = topLeft;
    corners_[TopRight] = topRight;
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    // The tinted colours go into a local copy: writing them back to corners_ would darken the
    // gradient further with every frame.
    Color4B tinted[4];
    for (int i = 0; i < 4; ++i) {
        const Color4B& c = corners_[i];
        tinted[i] = Color4B(modulate(c.r, tint.r), modulate(c.g, tint.g), modulate(c.b, tint.b),
                            modulate(c.a, opacity));
    }
    drawCorners(renderer, nodeToWorld, tinted);
}

} // namespace eng
