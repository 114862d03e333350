#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Pulls back a little before it goes (overshoot 1.70158).
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float time) const override;
};

}  // namespace engine
