#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Bounces at the end like a dropped ball.
class EaseBounceOut : public ActionEase {
  public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float time) const override;
};

}  // namespace engine
