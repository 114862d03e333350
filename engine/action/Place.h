#pragma once

#include "engine/action/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float time) override;

  private:
    Vec2 position_;
};

}  // namespace engine
