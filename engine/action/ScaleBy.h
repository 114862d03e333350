#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
