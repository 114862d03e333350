#pragma once

#include "engine/action/JumpBy.h"

namespace engine {

// Jumps to a position.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
    void startWithTarget(Node* target) override;

  private:
    Vec2 endPosition_;
};

}  // namespace engine
