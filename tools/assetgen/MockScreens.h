#pragma once

#include <string>

namespace assetgen {

// Composes the generated pictures into the game's screens with the game's
// own placement arithmetic (positions in the parent's space, items centred),
// so the chosen sizes can be judged by eye: one PNG per screen in outDir.
bool writeMockScreens(const std::string& assetDir, const std::string& outDir, std::string* error);

}  // namespace assetgen
