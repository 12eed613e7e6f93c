#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"

namespace eng {

// Changes the target's tint from its colour at the start to `color`.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    static RefPtr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B endColor_;
    Color3B startColor_;
};

} // namespace eng
