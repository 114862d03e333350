#pragma once

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

// A stereo room: parallel damped comb filters into series all-passes (the
// classic Schroeder/Moorer arrangement), with a pre-delay and a low cut on the input.
class Reverb {
  public:
    struct Settings {
        double room = 0.8;        // 0 small .. 1 huge
        double damping = 0.4;     // 0 bright .. 1 dark
        double width = 1.0;       // 0 mono .. 1 wide
        double preDelay = 0.015;  // seconds
        double lowCut = 180.0;    // Hz, keeps the bass out of the tail
    };

    explicit Reverb(Settings settings) : settings_(settings) {}

    // Replaces the send bus by its reverberation. A looping bus is processed as
    // if it had been playing already, so the tail of its end rings at its start.
    void process(AudioBuffer& bus) const;

  private:
    Settings settings_;
};

}  // namespace assetgen
