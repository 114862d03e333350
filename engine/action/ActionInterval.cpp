/*
 * Keeps the clock of a timed action: starting rewinds it, and each step turns the elapsed seconds
 * into a 0 to 1 position for update().
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cfloat>

#include "engine/action/DelayTime.h"

namespace engine {

void ActionInterval::initWithDuration(float duration) {
    // With a duration of 0, isDone() would hold before the first step.
    duration_ = duration == 0 ? FLT_EPSILON : duration;
    elapsed_ = 0;
    firstTick_ = true;
}

FiniteTimeAction* ActionInterval::zeroDelay() {
    return DelayTime::create(0);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(std::clamp(elapsed_ / std::max(duration_, FLT_EPSILON), 0.0f, 1.0f));
}

}  // namespace engine
