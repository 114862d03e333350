/*
 * Declares an action that holds either a retained object with a member function or a
 * std::function; each way of creating it fills one of the two.
 */
#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/sched/Selectors.h"

namespace engine {

// Calls a member function (the selector target is retained) or a function.
class CallFunc : public ActionInstant {
  public:
    // T and U must derive from Ref, as the object and the method are both stored as Ref's.
    template <class T, class U>
    static CallFunc* create(T* target, void (U::*selector)()) {
        return create(static_cast<Ref*>(target), static_cast<CallFuncSelector>(selector));
    }
    static CallFunc* create(Ref* target, CallFuncSelector selector);
    static CallFunc* create(std::function<void()> function);
    void update(float time) override;

  private:
    RefPtr<Ref> selectorTarget_;
    CallFuncSelector selector_ = nullptr;
    std::function<void()> function_;
};

}  // namespace engine
