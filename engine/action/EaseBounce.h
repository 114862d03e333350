#pragma once

namespace engine {

// The bounce curve the bounce easings share.
class EaseBounce {
  public:
    static float bounceTime(float time);
};

}  // namespace engine
