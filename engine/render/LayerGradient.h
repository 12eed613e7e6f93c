#pragma once

#include "engine/render/LayerColor.h"

namespace eng {

// A rectangle shaded from a start colour at the top to an end colour at the
// bottom; setCornerColors gives each corner its own colour instead. The
// node's displayed colour and opacity tint the result.
class LayerGradient : public LayerColor {
public:
    static RefPtr<LayerGradient> create(Color4B start, Color4B end);
    static RefPtr<LayerGradient> create(Color4B start, Color4B end, float width, float height);

    bool init() override;
    bool init(Color4B start, Color4B end);
    bool init(Color4B start, Color4B end, float width, float height);

    void setStartColor(Color4B color);
    void setEndColor(Color4B color);
    void setCornerColors(Color4B bottomLeft, Color4B bottomRight, Color4B topLeft, Color4B topRight);
    Color4B getCornerColor(int corner) const { return corners_[corner & 3]; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    enum Corner { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

private:
    Color4B corners_[4];
};

} // namespace eng
