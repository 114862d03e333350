#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    // ScaleTo and ScaleBy are made the same way; they differ in their start.
    template <class T>
    static T* make(float duration, float scaleX, float scaleY) {
        auto* action = new T();
        action->initWithDuration(duration);
        action->endScaleX_ = scaleX;
        action->endScaleY_ = scaleY;
        action->autorelease();
        return action;
    }

    float endScaleX_ = 1, endScaleY_ = 1;
    float startScaleX_ = 1, startScaleY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

}  // namespace engine
