/*
 * Declares an action that hands its node to a call-back, stored either as an object with a member
 * function or as a std::function.
 */
#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/sched/Selectors.h"

namespace engine {

// Calls a member function or a function with the action's target node.
class CallFuncN : public ActionInstant {
  public:
    // T and U must derive from Ref; the casts let a derived class's method be stored as one of
    // Ref's.
    template <class T, class U>
    static CallFuncN* create(T* target, void (U::*selector)(Node*)) {
        return create(static_cast<Ref*>(target), static_cast<CallFuncNSelector>(selector));
    }
    static CallFuncN* create(Ref* target, CallFuncNSelector selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float time) override;

  private:
    RefPtr<Ref> selectorTarget_;
    CallFuncNSelector selector_ = nullptr;
    std::function<void(Node*)> function_;
};

}  // namespace engine
