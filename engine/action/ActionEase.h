#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action on a curve: update(t) shows the inner action at ease(t).
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve: 0 → 0 and 1 → 1 (some overshoot in between).
    virtual float ease(float time) const = 0;

  protected:
    void initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
