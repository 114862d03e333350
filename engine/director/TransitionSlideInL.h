#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {

// The new scene slides in from the left, pushing the old one out to the right
// (eased out, rate 2).
class TransitionSlideInL : public TransitionScene {
  public:
    static TransitionSlideInL* create(float duration, Scene* scene);
    const char* typeName() const override { return "TransitionSlideInL"; }
    void onEnter() override;

  protected:
    bool isInSceneOnTop() const override { return false; }
};

}  // namespace engine
