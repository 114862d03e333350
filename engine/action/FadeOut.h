#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Opacity from 255 to 0, whatever it was.
class FadeOut : public ActionInterval {
  public:
    static FadeOut* create(float duration);
    void update(float time) override;
};

}  // namespace engine
