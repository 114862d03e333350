/*
 * Turns an envelope's times in seconds into the per-sample step and multipliers that next()
 * applies.
 */
#include "tools/assetgen/sound/Envelope.h"

#include <cmath>

namespace assetgen {

namespace {
double coefFor(double seconds, int sampleRate) {
    // A zero time gives 0, so next() lands on its target in one sample.
    if (seconds <= 0.0) return 0.0;
    return std::exp(-1.0 / (seconds * sampleRate));
}
}  // namespace

Envelope::Runner::Runner(const Envelope& shape, int sampleRate, long long gateFrames)
    : attackStep_(shape.attack > 0.0 ? 1.0 / (shape.attack * sampleRate) : 1.0),
      decayCoef_(coefFor(shape.decay, sampleRate)),
      releaseCoef_(coefFor(shape.release, sampleRate)),
      sustain_(shape.sustain),
      gate_(gateFrames) {}

}  // namespace assetgen
