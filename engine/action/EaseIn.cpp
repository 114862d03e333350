/*
 * Raises progress to the power of the rate: with rate 2, half the time covers a quarter of the
 * way.
 */
#include "engine/action/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* ease = new EaseIn();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}

float EaseIn::ease(float time) const {
    return std::pow(time, rate_);
}

}  // namespace engine
