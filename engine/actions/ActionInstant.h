#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// An action that does its work once, at the moment it is reached, and is done.
// Subclasses implement execute(); it runs at most once per start.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) final;
    bool isDone() const override;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

} // namespace eng
