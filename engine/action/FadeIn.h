#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Opacity from 0 to 255, whatever it was.
class FadeIn : public ActionInterval {
  public:
    static FadeIn* create(float duration);
    void update(float time) override;
};

}  // namespace engine
