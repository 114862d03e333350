/*
 * Raises progress to 1 / rate, which undoes EaseIn at the same rate: with rate 2, 0.25 gives 0.5.
 */
#include "engine/action/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* ease = new EaseOut();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float time) const {
    return std::pow(time, 1 / rate_);
}

}  // namespace engine
