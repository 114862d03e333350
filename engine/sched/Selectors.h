#pragma once

#include <climits>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Member-function call-backs, stored against the Ref base of their target. A
// pointer to a member of a class derived from Ref converts to one of these with
// static_cast (the game's classes add delegate interfaces beside Ref, which keeps
// the conversion legal as long as Ref is not a virtual base).
using ScheduleSelector = void (Ref::*)(float);
using CallFuncSelector = void (Ref::*)();
using CallFuncNSelector = void (Ref::*)(Node*);
using MenuSelector = void (Ref::*)(Ref*);

// A timer that never stops by itself.
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

}  // namespace engine
