/*
 * Blends a node's colour channel by channel from the one read at the start to the end colour.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {

namespace {
// Rounds to the nearest step: 0 to 255 at t = 0.5 gives 127.5, then 128. The clamp matters when t
// leaves 0..1: 200 to 255 at t = 1.2 gives 266, which the cast would wrap to 10.
std::uint8_t blendChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float value = from + (float(to) - float(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
} // namespace

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return eng::create<TintTo>(duration, color);
}

RefPtr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return eng::create<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, Color3B color) {
    endColor_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(Color3B(blendChannel(startColor_.r, endColor_.r, t),
                              blendChannel(startColor_.g, endColor_.g, t),
                              blendChannel(startColor_.b, endColor_.b, t)));
}

} // namespace eng
