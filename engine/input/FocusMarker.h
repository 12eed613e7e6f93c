#pragma once

#include "engine/render/DrawNode.h"

namespace eng {

// The keyboard focus made visible: a bright frame around the focused item
// over a faint wash, pulsing gently, so that even an item whose pressed look
// hardly differs from its normal one shows where the focus is.
class FocusMarker : public DrawNode {
public:
    static constexpr float kPadding = 18.0f;
    static constexpr float kLineWidth = 10.0f;
    static constexpr float kEdgeWidth = 6.0f;
    static constexpr float kPulseHalf = 0.45f;
    static constexpr std::uint8_t kDimmest = 170;

    static RefPtr<FocusMarker> create();
    bool init() override;

    // Frames `box` (in the marker's parent space), padded all round.
    void frame(const Rect& box);
    const Rect& framedBox() const { return box_; }

    void onEnter() override;

private:
    void redraw();
    // A frame `width` wide all round the outside of `inside`.
    void drawRing(const Rect& inside, float width, Color4B color);
    void startPulse();

    Rect box_;
};

} // namespace eng
