#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {

// The old scene is on top and its tiles (a grid of 12 rows, columns in
// proportion to the design area) turn off in random order, uncovering the new
// one.
class TransitionTurnOffTiles : public TransitionScene {
  public:
    static TransitionTurnOffTiles* create(float duration, Scene* scene);
    const char* typeName() const override { return "TransitionTurnOffTiles"; }
    void onEnter() override;

  protected:
    bool isInSceneOnTop() const override { return false; }
};

}  // namespace engine
