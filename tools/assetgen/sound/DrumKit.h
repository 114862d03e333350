#pragma once

#include <map>
#include <utility>
#include <vector>

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

enum class Drum {
    Kick,
    Snare,
    Clap,
    Rim,
    ClosedHat,
    OpenHat,
    Ride,
    Crash,
    Shaker,
    Tambourine,
    Brush,
    Snap,
    TomLow,
    TomMid,
    TomHigh,
    Triangle,
    Woodblock,
    Cowbell,
    Timpani,  // tuned by the hit's note
    Gong,
};

// Synthesised percussion. Each sound is rendered once per kit (and per note
// for the tuned timpani) and then mixed wherever it is struck.
class DrumKit {
  public:
    // The character of the whole kit: soft nursery percussion, a pop kit, jazz
    // brushes and ride, a punchy dance kit, big cinematic drums, or an orchestra's.
    enum class Style { Soft, Pop, Jazz, Dance, Cinematic, Orchestral };

    explicit DrumKit(Style style) : style_(style) {}

    // Adds one hit at `frame`.
    void play(AudioBuffer& out, long long frame, Drum drum, double velocity, int note = 45);
    // The stereo place a drum sits in (-1 left .. 1 right), as seen from the audience.
    static double pan(Drum drum);

  private:
    const std::vector<float>& sample(Drum drum, int note);
    std::vector<float> synthesize(Drum drum, int note) const;

    Style style_;
    std::map<std::pair<int, int>, std::vector<float>> cache_;
};

}  // namespace assetgen
