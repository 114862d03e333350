/*
 * Turns half a cosine period into a rise from 0 to 1: 0.25 gives about 0.146 and 0.5 gives 0.5.
 */
#include "engine/action/EaseSineInOut.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseSineInOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineInOut::ease(float time) const {
    return -0.5f * (std::cos(std::numbers::pi_v<float> * time) - 1);
}

}  // namespace engine
