/*
 * Runs a stored call-back on update: the member function if its target and selector are both set,
 * otherwise the std::function, and nothing if neither is there.
 */
#include "engine/action/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, CallFuncSelector selector) {
    auto* action = new CallFunc();
    action->selectorTarget_ = target;
    action->selector_ = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    // Held for the call: the call-back may drop the last other reference.
    RefPtr<Ref> self(this);
    if (selectorTarget_ && selector_) {
        RefPtr<Ref> target = selectorTarget_;
        (target.get()->*selector_)();
    } else if (function_) {
        // A copy runs, so state changed inside a mutable callable isn't kept for a later call.
        auto function = function_;
        function();
    }
}

}  // namespace engine
