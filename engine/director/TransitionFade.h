#pragma once

#include "engine/base/Color.h"
#include "engine/director/TransitionScene.h"

namespace engine {

// The old scene fades out into a colour (black by default) over half the
// duration, then the new one fades in from it.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    const char* typeName() const override { return "TransitionFade"; }

    void onEnter() override;
    void onExit() override;

  private:
    static constexpr int kFadeTag = 0x0FADE;
    Color4B color_;
};

}  // namespace engine
