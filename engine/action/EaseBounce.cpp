/*
 * Joins four parabolas that meet at 1, with low points rising from 0 to 0.75, 0.9375 and 0.984375;
 * progress 1 gives 1.
 */
#include "engine/action/EaseBounce.h"

namespace engine {

float EaseBounce::bounceTime(float time) {
    if (time < 1 / 2.75f) return 7.5625f * time * time;
    if (time < 2 / 2.75f) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < 2.5f / 2.75f) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

}  // namespace engine
