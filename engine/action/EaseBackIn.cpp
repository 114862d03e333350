/*
 * Eases with a cubic that dips below 0 before it climbs to 1: progress 0.5 gives about -0.088.
 */
#include "engine/action/EaseBackIn.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseBackIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBackIn::ease(float time) const {
    const float overshoot = 1.70158f;
    return time * time * ((overshoot + 1) * time - overshoot);
}

}  // namespace engine
