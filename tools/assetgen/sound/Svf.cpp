/*
 * Turns cutoff and Q into the coefficients process() reads, leaving the filter's memory untouched
 * so a sound can continue through the change.
 */
#include "tools/assetgen/sound/Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

void Svf::set(double cutoffHz, double q, int sampleRate) {
    // Staying below half the sample rate keeps the tangent finite and positive.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
    const double g = std::tan(std::numbers::pi * fc / sampleRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace assetgen
