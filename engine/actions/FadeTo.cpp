/*
 * Interpolates linearly between the opacity read at the start and the end value.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return eng::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    endOpacity_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    const float value = startOpacity_ + (float(endOpacity_) - float(startOpacity_)) * t;
    // Eased progress may pass 1: from 0 to 255, t = 1.2 gives 306, which would wrap to 50 without
    // the clamp.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

} // namespace eng
