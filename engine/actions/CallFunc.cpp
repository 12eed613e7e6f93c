/*
 * Wraps a function as an instant action; an empty function is skipped and the action still counts
 * as done.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return eng::create<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    if (function_) {
        function_();
    }
}

} // namespace eng
