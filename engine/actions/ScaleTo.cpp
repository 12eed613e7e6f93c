/*
 * Interpolates a node's horizontal and vertical scale independently, from the values read at the
 * start to the end pair.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/core/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return eng::create<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return eng::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // Writes the end values themselves, free of rounding error. Just t = 1 is caught here: a t
    // above 1 goes on past the end scale.
    if (t == 1.0f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

} // namespace eng
