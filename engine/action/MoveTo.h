#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

// Moves the target to a position in its parent's space.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

  private:
    Vec2 endPosition_;
};

}  // namespace engine
