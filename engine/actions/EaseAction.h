#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Easing.h"

namespace eng {

// Runs an interval action along a timing curve: same duration, eased progress.
class EaseAction : public ActionInterval {
public:
    static RefPtr<EaseAction> create(const RefPtr<ActionInterval>& action, Easing curve);
    bool init(const RefPtr<ActionInterval>& action, Easing curve);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Easing getCurve() const { return curve_; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    Easing curve_ = Easing::Linear;
};

// `action` run along `curve`: the one easing helper, for every layer.
RefPtr<ActionInterval> eased(const RefPtr<ActionInterval>& action, Easing curve);

} // namespace eng
