#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves by a delta in `jumps` parabolic hops of `height` (negative: downwards).
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    Vec2 delta_;
    float height_ = 0;
    unsigned jumps_ = 1;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

}  // namespace engine
