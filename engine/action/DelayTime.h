/*
 * Declares an interval action that is set up with a duration alone.
 */
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float time) override;
};

}  // namespace engine
