/*
 * Turns a texture, a rectangle in it and the node's displayed colour and opacity into one quad for
 * the renderer. The init overloads build on each other, from file to texture to plain init(), and
 * a null texture makes them fail. Setting a texture resets the rectangle, and setting the
 * rectangle resets the content size, which draw() then uses for the quad's corners.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// A source with no alpha adds nothing under these destination factors.
bool drawsNothingWhenTransparent(BlendFunc blend) {
    // At opacity 0 the source term is zero and the destination is kept whole (One, or 1 - 0), so
    // the target stays as it was. Other factors could still change it, so those sprites must be
    // drawn.
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha;
}

} // namespace

RefPtr<Sprite> Sprite::create(const std::string& file) {
    return eng::create<Sprite>(file);
}

RefPtr<Sprite> Sprite::create() {
    return eng::create<Sprite>();
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture) {
    return eng::create<Sprite>(texture);
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture, const Rect& rectInPixels) {
    return eng::create<Sprite>(texture, rectInPixels);
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    return init(TextureCache::getInstance().addImage(file));
}

bool Sprite::init(const RefPtr<Texture>& texture) {
    if (!texture) {
        return false;
    }
    // This call is virtual, so a subclass's init() runs here, before the texture is set.
    init();
    setTexture(texture);
    return true;
}

bool Sprite::init(const RefPtr<Texture>& texture, const Rect& rectInPixels) {
    if (!init(texture)) {
        return false;
    }
    // Must follow init(texture), which selects the whole texture.
    setTextureRect(rectInPixels);
    return true;
}

void Sprite::setTexture(const RefPtr<Texture>& texture) {
    texture_ = texture;
    setTextureRect(texture_ ? Rect(Vec2(), texture_->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) {
    // When no texture comes back, the current picture stays.
    if (RefPtr<Texture> texture = TextureCache::getInstance().addImage(file)) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    textureRect_ = rectInPixels;
    setContentSize(rectInPixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The zero-size check also keeps the divisions below from dividing by zero.
    if (!texture_ || texture_->pixelsWide() == 0 || texture_->pixelsHigh() == 0) {
        return;
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 && drawsNothingWhenTransparent(blend_)) {
        return;
    }
    // Texture rectangles are in design units: a picture stored small spans
    // its whole content size.
    const Size texSize = texture_->getContentSize();
    const float texW = texSize.width;
    const float texH = texSize.height;
    // On a texture 256 wide, a rectangle from x = 64 to 96 gives u0 = 0.25 and u1 = 0.375.
    float u0 = textureRect_.getMinX() / texW;
    float u1 = textureRect_.getMaxX() / texW;
    float vTop = textureRect_.getMinY() / texH;
    float vBottom = textureRect_.getMaxY() / texH;
    // Flipping swaps texture coordinates only, so the corners stay where they are.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(vTop, vBottom);

    const Size& size = getContentSize();
    const Color4B color(getDisplayedColor(), opacity);
    const Vertex quad[4] = {
        {nodeToWorld.apply({0.0f, 0.0f}), color, {u0, vBottom}},
        {nodeToWorld.apply({size.width, 0.0f}), color, {u1, vBottom}},
        {nodeToWorld.apply({0.0f, size.height}), color, {u0, vTop}},
        {nodeToWorld.apply({size.width, size.height}), color, {u1, vTop}},
    };
    renderer.drawQuad(texture_.get(), quad, blend_);
}

} // namespace eng
