#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action that happens at once: its first step is its end.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return true; }
    void step(float dt) override;
};

}  // namespace engine
