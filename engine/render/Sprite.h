#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/core/Node.h"
#include "engine/core/Rect.h"

namespace eng {

class Texture;

// A node that draws one textured quad: the texture's rectangle, tinted by the
// displayed colour and opacity. One texture pixel is one design unit, so the
// content size is the rectangle's size in pixels. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    // From an image file name (found through FileUtils). A missing image
    // gives the placeholder picture, so this is null only when even that fails.
    static RefPtr<Sprite> create(const std::string& file);
    // An empty sprite: no texture, draws nothing, size zero.
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture, const Rect& rectInPixels);

    bool init() override;
    bool init(const std::string& file);
    bool init(const RefPtr<Texture>& texture);
    bool init(const RefPtr<Texture>& texture, const Rect& rectInPixels);

    // A new texture, shown whole; the content size follows it.
    void setTexture(const RefPtr<Texture>& texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in pixels with the origin at the image's
    // top-left corner (as image editors and tile sets count); sets the content size.
    void setTextureRect(const Rect& rectInPixels);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    BlendFunc blend_ = BlendFunc::alphaBlend();
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace eng
