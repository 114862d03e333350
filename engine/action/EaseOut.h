/*
 * Declares an easing whose end gets slower as the rate rises above 1.
 */
#pragma once

#include "engine/action/EaseRateAction.h"

namespace engine {

// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
};

}  // namespace engine
