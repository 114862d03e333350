#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float time) override;

  private:
    bool cleanup_ = true;
};

}  // namespace engine
