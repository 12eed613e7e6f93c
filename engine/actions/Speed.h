#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs another action with its time scaled: speed 2 runs it twice as fast.
class Speed : public Action {
public:
    static RefPtr<Speed> create(const RefPtr<Action>& action, float speed);
    bool init(const RefPtr<Action>& action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    float speed_ = 1.0f;
};

} // namespace eng
