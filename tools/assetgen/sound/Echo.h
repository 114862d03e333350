#pragma once

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

// A tempo-synced stereo echo: each repeat jumps to the other side and loses a
// little treble.
class Echo {
  public:
    struct Settings {
        double seconds = 0.375;
        double feedback = 0.35;
        double toneHz = 3500.0;
    };

    explicit Echo(Settings settings) : settings_(settings) {}

    // Replaces the send bus by its repeats; a looping bus wraps like the reverb's.
    void process(AudioBuffer& bus) const;

  private:
    Settings settings_;
};

}  // namespace assetgen
