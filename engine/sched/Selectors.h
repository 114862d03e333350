#pragma once

#include <climits>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Member-function call-backs, stored against the Ref base of their target. A
// pointer to a member of a class derived from Ref converts to one of these with
// static_cast (the game's classes add delegate interfaces beside Ref, which keeps
// the conversion legal as long as Ref is not a virtual base).
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

// A timer that never stops by itself.
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

template <class T>
SEL_SCHEDULE schedule_selector(void (T::*selector)(float)) {
    return static_cast<SEL_SCHEDULE>(selector);
}
template <class T>
SEL_CallFunc callfunc_selector(void (T::*selector)()) {
    return static_cast<SEL_CallFunc>(selector);
}
template <class T>
SEL_CallFuncN callfuncN_selector(void (T::*selector)(Node*)) {
    return static_cast<SEL_CallFuncN>(selector);
}
template <class T>
SEL_MenuHandler menu_selector(void (T::*selector)(Ref*)) {
    return static_cast<SEL_MenuHandler>(selector);
}

}  // namespace engine
