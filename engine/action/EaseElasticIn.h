#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// A growing spring at the start; `period` is the spring's period (0.3 by default).
class EaseElasticIn : public ActionEase {
  public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    float ease(float time) const override;
    float getPeriod() const { return period_; }

  private:
    float period_ = 0.3f;
};

}  // namespace engine
