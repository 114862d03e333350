#pragma once

namespace engine {

// The engine's bounce curve, shared by the bounce easings.
class EaseBounce {
  public:
    static float bounceTime(float time);
};

}  // namespace engine
