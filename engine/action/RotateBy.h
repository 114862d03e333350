#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;

  private:
    float angle_ = 0;
    float start_ = 0;
};

}  // namespace engine
