/*
 * Feeds reshaped progress to an inner action, which is started and stopped along with the wrapper
 * but not stepped, so the wrapper's clock alone sets the pace.
 */
#include "engine/actions/EaseAction.h"

namespace eng {

RefPtr<ActionInterval> eased(const RefPtr<ActionInterval>& action, Easing curve) {
    return EaseAction::create(action, curve);
}

RefPtr<EaseAction> EaseAction::create(const RefPtr<ActionInterval>& action, Easing curve) {
    return eng::create<EaseAction>(action, curve);
}

bool EaseAction::init(const RefPtr<ActionInterval>& action, Easing curve) {
    // Refused here because the other methods use inner_ without a check.
    if (!action) {
        return false;
    }
    inner_ = action;
    curve_ = curve;
    // Copied once; a later change to the inner action's duration has no effect here.
    return initWithDuration(action->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (inner_->isRunning()) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    // The end is exact whatever the curve's rounding.
    inner_->update(t == 1.0f ? 1.0f : ease(curve_, t));
}

} // namespace eng
