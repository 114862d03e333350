/*
 * Computes decay in time rather than in points: the satiety becomes seconds until empty, the
 * elapsed time is taken off, and the rest is converted back.
 */
#include "game/model/SatietyDecay.h"

#include <cmath>
#include <limits>

float SatietyDecay::secondsPerPoint(int level) {
    switch (level) {
        case 1:
            return 2.0f;
        case 2:
            return 2.5f;
        case 3:
        case 4:
            return 3.0f;
        case 5:
        case 6:
            return 4.0f;
        case 7:
            return 5.0f;
        case 8:
            return 6.0f;
        default:
            return 0.0f;
    }
}

float SatietyDecay::pointsPerStep(int level) {
    return (level >= 1 && level <= 8) ? 1.0f : 0.0f;
}

float SatietyDecay::step(int level, float value) {
    return (level >= 1 && level <= 8) ? value - pointsPerStep(level) : value;
}

SatietyDecay::Result SatietyDecay::decay(int satiety, int level, double elapsed) {
    const float interval = secondsPerPoint(level);
    const float perStep = pointsPerStep(level);
    // A level without a rate leaves here, before the division by interval below.
    if (interval <= 0.0f || perStep <= 0.0f) return {satiety, false};
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(elapsed > 0.0)) elapsed = 0.0;

    // Seconds until the satiety reaches 0.
    const float untilEmpty = static_cast<float>(satiety) / perStep * interval;
    if (elapsed >= static_cast<double>(untilEmpty)) return {0, true};

    const float left = static_cast<float>(static_cast<double>(untilEmpty) - elapsed);
    // Satiety 10 at level 2 lasts 25 seconds; after 6 seconds 19 are left, and 19 / 2.5 = 7.6
    // rounds to 8.
    const float points = std::round(left / interval * perStep);
    // As a float the int maximum rounds up to 2147483648, which no int can hold, so the cast below
    // must not see it.
    if (points >= static_cast<float>(std::numeric_limits<int>::max())) {
        return {std::numeric_limits<int>::max(), false};
    }
    return {static_cast<int>(points), false};
}
