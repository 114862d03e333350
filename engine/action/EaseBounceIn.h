#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// Bounces at the start (the bounce curve played backwards).
class EaseBounceIn : public ActionEase {
  public:
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float time) const override;
};

}  // namespace engine
