#pragma once

// Music and effects come from tools/assetgen/sound/; until that module is in
// the tree the generator writes no sounds.
#if __has_include("tools/assetgen/sound/SoundGen.h")
#include "tools/assetgen/sound/SoundGen.h"
#else
#include <string>
#include <vector>

namespace assetgen {
std::vector<std::string> soundFileNames();
bool writeSounds(const std::string& outDir, std::string* error);
}  // namespace assetgen
#endif
