#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

// Calls a function once. In a Sequence it runs after every action before it
// has finished. The function may stop this action, remove the target or
// replace the scene: the action manager keeps both alive until it returns.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    bool init(std::function<void()> function);

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

} // namespace eng
