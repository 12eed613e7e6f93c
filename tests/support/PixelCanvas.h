#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/core/Size.h"
#include "engine/render/Texture.h"
#include "engine/platform/VideoDevice.h"
#include "support/HeadlessOptions.h"

namespace testsupport {

// A design-size render target on the headless video stack: draws one node
// on black and keeps the pixels read back, for counting colours in boxes.
class PixelCanvas {
public:
    ~PixelCanvas() { close(); }

    // Fails fatally when no headless video or no render target opens; call
    // under ASSERT_NO_FATAL_FAILURE.
    void open(const std::string& title, eng::Size design) {
        ASSERT_TRUE(video_.open(headlessOptions(title, design))) << "no headless video";
        target_ = video_.renderer()->createRenderTarget();
        ASSERT_TRUE(target_);
    }
    // The target goes before the renderer it belongs to.
    void close() {
        target_.reset();
        video_.close();
    }

    // Renders `node` on black and keeps the target's pixels.
    void shoot(eng::Node& node) {
        eng::Renderer& renderer = *video_.renderer();
        renderer.pushTarget(target_.get());
        renderer.beginFrame(eng::Color4B(0, 0, 0, 255));
        node.visit(renderer, eng::AffineTransform::identity());
        renderer.endFrame();
        renderer.popTarget();
        ASSERT_TRUE(eng::Screenshot::readPixels(renderer, target_.get(), pixels_, width_, height_));
    }

    // Pixels matching `pred` in a rectangle given in design units (y up),
    // clipped to the picture.
    template <typename Pred>
    int countIn(const eng::Rect& box, Pred pred) const {
        const int x0 = std::max(0, static_cast<int>(box.getMinX()));
        const int x1 = std::min(width_, static_cast<int>(box.getMaxX()));
        const int y0 = std::max(0, static_cast<int>(box.getMinY()));
        const int y1 = std::min(height_, static_cast<int>(box.getMaxY()));
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += pred(at(x, y)) ? 1 : 0;
        return count;
    }

private:
    // Rows come back top first; y counts up from the bottom row.
    const eng::Color4B& at(int x, int yUp) const {
        return pixels_[static_cast<std::size_t>((height_ - 1 - yUp) * width_ + x)];
    }

    eng::VideoDevice video_;
    eng::RefPtr<eng::Texture> target_;
    std::vector<eng::Color4B> pixels_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace testsupport
