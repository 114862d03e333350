#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;

  private:
    float destination_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace engine
