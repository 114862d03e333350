#pragma once

#include "engine/action/Action.h"

namespace engine {

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

  protected:
    float duration_ = 0;
};

}  // namespace engine
