#pragma once

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

// The last stage before encoding: removes DC, sets the level and rounds off the
// rare peaks with a soft knee, so nothing reaches full scale after the encoder.
class Mastering {
  public:
    // The level the loudest part of the mix is brought to, and the ceiling no sample passes.
    static constexpr double kTarget = 0.8;
    static constexpr double kCeiling = 0.9;

    static void finish(AudioBuffer& mix);
    // The soft-knee curve alone: identity below the knee, never beyond kCeiling.
    static double limit(double x);
};

}  // namespace assetgen
