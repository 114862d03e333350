#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that takes the stage from the running scene to a new one over a
// duration. Hooks: outgoing onExitTransitionDidStart, incoming onEnter, the
// effect, outgoing onExit, incoming onEnterTransitionDidFinish. Touches are off
// while it runs. When it finishes the director replaces it with the incoming
// scene.
class TransitionScene : public Scene {
  public:
    bool initWithDuration(float duration, Scene* scene);
    const char* typeName() const override { return "TransitionScene"; }
    ~TransitionScene() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The effect is over: shows the incoming scene as it should stand and hands
    // the stage over at the next frame.
    void finish();
    void hideOutShowIn();
    // Takes both scenes off the stage at once, wherever the effect stands (the
    // director quits or restarts): the outgoing scene finishes leaving, the
    // incoming one leaves again, and both are cleaned up with the transition,
    // which stops every effect and timer on them. The director releases the
    // transition afterwards.
    void abandon();

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }

  protected:
    // Which scene is drawn on top.
    virtual bool isInSceneOnTop() const { return true; }

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;

  private:
    void setNewScene(float dt);

    bool cleanupOutScene_ = false;
};

}  // namespace engine
