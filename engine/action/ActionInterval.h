#pragma once

#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step after starting shows time
// 0 and does not count its dt (the frame that starts an action only starts
// it); then time is elapsed / duration, capped at 1. A zero duration is treated as the smallest float.
class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override { return elapsed_ >= duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

    // Grid effects scale their amplitude by this (easings leave it at 1).
    virtual void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }
    virtual float getAmplitudeRate() const { return amplitudeRate_; }

  protected:
    void initWithDuration(float duration);

    // Folds a list (up to its first null) into nested pairs made by `pair`, as
    // sequences and spawns are built; one action is paired with a zero delay.
    // Null for an empty list.
    template <class T>
    static T* chain(const std::vector<FiniteTimeAction*>& actions,
                    T* (*pair)(FiniteTimeAction*, FiniteTimeAction*)) {
        FiniteTimeAction* folded = nullptr;
        std::size_t count = 0;
        for (FiniteTimeAction* action : actions) {
            if (!action) break;
            folded = count++ == 0 ? action : pair(folded, action);
        }
        if (count == 0) return nullptr;
        if (count == 1) return pair(folded, zeroDelay());
        return static_cast<T*>(folded);
    }
    static FiniteTimeAction* zeroDelay();

    float elapsed_ = 0;
    bool firstTick_ = true;
    float amplitudeRate_ = 1;
};

}  // namespace engine
