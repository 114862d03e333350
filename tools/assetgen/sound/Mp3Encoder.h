#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

// MPEG-1 Layer III through libmp3lame: 44.1 kHz, constant bit rate, no ID3 tags.
// The first frame is the encoder's Info tag with the delay and padding, so
// players that honour it loop the sound without a gap. The same samples and
// settings always give the same bytes.
class Mp3Encoder {
  public:
    static bool encode(const AudioBuffer& audio, int kbps, std::vector<unsigned char>* out,
                       std::string* error);
};

}  // namespace assetgen
