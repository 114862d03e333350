#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/sound/AudioBuffer.h"
#include "tools/assetgen/sound/Patch.h"

namespace assetgen {

// Plays notes of one patch into a buffer. Each note draws its noise from its
// own seed, so notes can be rendered in any order; the instrument only keeps
// scratch space between notes, so use one per thread.
class Instrument {
  public:
    explicit Instrument(Patch patch);

    const Patch& patch() const { return patch_; }

    // Frames a note sounds for in all: the gate and the release tail.
    long long soundingFrames(long long gateFrames) const;

    // Adds one note at `startFrame` with its gate open for `gateFrames`,
    // velocity 0..1 and pan -1 (left) .. 1 (right).
    void play(AudioBuffer& out, long long startFrame, long long gateFrames, double hz, double velocity,
              double pan, std::uint64_t seed);

  private:
    void pitchCurve(std::vector<float>& ratio, std::size_t n) const;
    void renderPartials(float* out, std::size_t n, double hz, const std::vector<float>& pitch) const;
    void renderFm(float* out, std::size_t n, double hz, double velocity,
                  const std::vector<float>& pitch) const;
    // `right` is null for a mono voice.
    void renderAnalog(float* left, float* right, std::size_t n, double hz, double velocity, long long gate,
                      const std::vector<float>& pitch, std::uint64_t seed) const;
    void renderPluck(float* out, std::size_t n, double hz, std::uint64_t seed) const;
    void addBreath(float* out, std::size_t n, double hz, std::uint64_t seed) const;

    Patch patch_;
    std::vector<float> left_, right_, pitch_, gain_;
};

}  // namespace assetgen
