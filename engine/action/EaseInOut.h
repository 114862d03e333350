#pragma once

#include "engine/action/EaseRateAction.h"

namespace engine {

// Slow at both ends: each half a power curve of the rate.
class EaseInOut : public EaseRateAction {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
};

}  // namespace engine
