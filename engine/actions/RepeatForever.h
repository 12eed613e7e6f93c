#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs an interval action over and over until stopped. Time past the end of
// one round is carried into the next, so the loop keeps its exact period
// whatever the frame times, up to a few rounds in one step: a loop much
// shorter than the frame falls behind rather than hang the frame.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(const RefPtr<ActionInterval>& action);
    bool init(const RefPtr<ActionInterval>& action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace eng
