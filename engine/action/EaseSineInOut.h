#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

// A half cosine wave.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float time) const override;
};

}  // namespace engine
