#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Every file writeSounds creates, e.g. "level1.mp3", "sound.mp3".
std::vector<std::string> soundFileNames();
// Renders and encodes every sound into outDir. On failure returns false with a one-line error.
bool writeSounds(const std::string& outDir, std::string* error);

}  // namespace assetgen
