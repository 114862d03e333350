#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound/AudioBuffer.h"

namespace assetgen {

// Every sound the game plays, how it is made and how it is encoded.
class SoundCatalog {
  public:
    enum class Kind { Music, Effect };
    struct Entry {
        const char* file;
        Kind kind;
        AudioBuffer (*render)();  // a looping buffer for the sounds that play over and over
    };

    // Stereo music at 128 kbps, mono effects at 96 kbps.
    static constexpr int kMusicKbps = 128;
    static constexpr int kEffectKbps = 96;

    // Music first (tutorial, level1 .. level8), then the effects.
    static const std::vector<Entry>& entries();
    static const Entry* find(const std::string& file);
    // Renders and encodes one sound into MP3 bytes.
    static bool encode(const Entry& entry, std::vector<unsigned char>* mp3, std::string* error);
};

}  // namespace assetgen
