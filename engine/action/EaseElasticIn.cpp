/*
 * Eases with a sine wave whose height doubles with each tenth of progress.
 */
#include "engine/action/EaseElasticIn.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    if (!action) return nullptr;
    auto* ease = new EaseElasticIn();
    ease->initWithAction(action);
    ease->period_ = period;
    ease->autorelease();
    return ease;
}

float EaseElasticIn::ease(float time) const {
    // The ends are returned exactly: with period 0.3 the formula would give about -0.0005 at 0.
    if (time == 0 || time == 1) return time;
    const float s = period_ / 4;
    time -= 1;
    return -std::pow(2.0f, 10 * time) * std::sin((time - s) * std::numbers::pi_v<float> * 2 / period_);
}

}  // namespace engine
