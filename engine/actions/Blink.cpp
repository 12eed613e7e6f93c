/*
 * Toggles visibility from the progress alone; stop() settles the final state.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/core/Node.h"

namespace eng {

RefPtr<Blink> Blink::create(float duration, int times) {
    return eng::create<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    times_ = times > 0 ? times : 1;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must come before the base stop(), which clears target_.
    if (target_) {
        target_->setVisible(wasVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    const float slice = 1.0f / float(times_);
    // With two blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden, and t = 0.8 leaves 0.3, shown.
    const float within = std::fmod(t, slice);
    target_->setVisible(within >= slice * 0.5f);
}

} // namespace eng
