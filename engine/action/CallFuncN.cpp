/*
 * Calls a stored member function or std::function with the action's node; the member function goes
 * first when its target and selector are both set.
 */
#include "engine/action/CallFuncN.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, CallFuncNSelector selector) {
    auto* action = new CallFuncN();
    action->selectorTarget_ = target;
    action->selector_ = selector;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::update(float) {
    // The action, the node and the selector's target are held, since the call-back may drop the
    // last other reference to them.
    RefPtr<Ref> self(this);
    RefPtr<Node> node(target_);
    if (selectorTarget_ && selector_) {
        RefPtr<Ref> target = selectorTarget_;
        (target.get()->*selector_)(node.get());
    } else if (function_) {
        auto function = function_;
        function(node.get());
    }
}

}  // namespace engine
