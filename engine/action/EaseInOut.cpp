/*
 * Joins two power curves at the midpoint, the second mirroring the first: with rate 2, 0.25 gives
 * 0.125 and 0.75 gives 0.875.
 */
#include "engine/action/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* ease = new EaseInOut();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}

float EaseInOut::ease(float time) const {
    time *= 2;
    if (time < 1) return 0.5f * std::pow(time, rate_);
    return 1.0f - 0.5f * std::pow(2 - time, rate_);
}

}  // namespace engine
