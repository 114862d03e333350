#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// An easing with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
  public:
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

  protected:
    void initWithAction(ActionInterval* action, float rate);

    float rate_ = 1;
};

}  // namespace engine
