#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs a finite action `times` times in a row (restarting it each round, so
// relative actions add up); its duration is times x the action's.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);
    bool init(const RefPtr<FiniteTimeAction>& action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

} // namespace eng
