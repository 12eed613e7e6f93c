#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

// Where the design area lands in an output of some pixel size under the
// show-all policy: one uniform scale, min(outW / designW, outH / designH),
// and the scaled area centred, leaving bands at the sides or at top and
// bottom. Output pixels have their origin at the top-left, y down; design
// units have theirs at the bottom-left, y up.
class Viewport final {
public:
    Viewport() = default;
    Viewport(Size designSize, int outputWidth, int outputHeight);

    Vec2 designToOutput(Vec2 design) const;
    Vec2 outputToDesign(Vec2 output) const;

    float scale() const { return scale_; }
    // The top-left corner and size, in output pixels, of the drawn area.
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return designSize_.width * scale_; }
    float height() const { return designSize_.height * scale_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    Size designSize() const { return designSize_; }

private:
    Size designSize_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float scale_ = 1.0f;
    float left_ = 0.0f;
    float top_ = 0.0f;
};

} // namespace eng
