/*
 * Fits a design area into an output once, in the constructor, then converts points both ways with
 * the stored scale and band offsets, flipping y each time.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport::Viewport(Size designSize, int outputWidth, int outputHeight)
    : designSize_(designSize), outputWidth_(outputWidth), outputHeight_(outputHeight) {
    if (designSize.width <= 0.0f || designSize.height <= 0.0f || outputWidth <= 0 || outputHeight <= 0) {
        return; // degenerate: identity mapping, nothing sensible to fit
    }
    // A 100 x 200 design in a 400 x 400 output gets min(4, 2) = 2, so it covers 200 x 400 with
    // left 100 and top 0. Set before the offsets, since width() and height() read scale_.
    scale_ = std::min(static_cast<float>(outputWidth) / designSize.width,
                      static_cast<float>(outputHeight) / designSize.height);
    // Whole-pixel band edges keep the picture's border sharp.
    left_ = std::floor((static_cast<float>(outputWidth) - width()) * 0.5f);
    top_ = std::floor((static_cast<float>(outputHeight) - height()) * 0.5f);
}

Vec2 Viewport::designToOutput(Vec2 design) const {
    return {left_ + design.x * scale_, top_ + (designSize_.height - design.y) * scale_};
}

Vec2 Viewport::outputToDesign(Vec2 output) const {
    return {(output.x - left_) / scale_, designSize_.height - (output.y - top_) / scale_};
}

} // namespace eng
