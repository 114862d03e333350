#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/action/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays an animation on a sprite: its duration is one loop × loops.
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    Animation* getAnimation() const { return animation_.get(); }

  private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;
    RefPtr<SpriteFrame> originalFrame_;
    std::size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
};

}  // namespace engine
