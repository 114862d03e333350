#pragma once

#include "engine/director/TransitionScene.h"

namespace engine {

// The old scene, drawn on top through an off-screen layer, fades out over the
// duration while the new one shows through underneath.
class TransitionCrossFade : public TransitionScene {
  public:
    static TransitionCrossFade* create(float duration, Scene* scene);
    const char* typeName() const override { return "TransitionCrossFade"; }

    void onEnter() override;
    void onExit() override;

    // The old scene's opacity now, 255 at the start and 0 at the end.
    std::uint8_t outgoingOpacity() const;

  protected:
    bool isInSceneOnTop() const override { return false; }

  private:
    void fadeStep(float dt);

    float elapsed_ = 0;
};

}  // namespace engine
