/*
 * Declares an easing whose start gets slower as the rate rises above 1.
 */
#pragma once

#include "engine/action/EaseRateAction.h"

namespace engine {

// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float time) const override;
};

}  // namespace engine
