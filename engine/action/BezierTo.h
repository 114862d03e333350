#pragma once

#include "engine/action/BezierBy.h"

namespace engine {

// Moves along a cubic Bézier curve given in the parent's space.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

  private:
    BezierConfig toConfig_;
};

}  // namespace engine
