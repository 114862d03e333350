#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // in the texture, origin top-left
};

struct PackedSheet {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;
};

// Places frames in rows (no rotation) with `padding` pixels around each,
// in the order given, in a texture about as wide as it is tall.
PackedSheet packFrames(const std::vector<ImageEntry>& frames, int padding = 2);

// The sprite-sheet property list (format 2) for a packed texture.
std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName);

}  // namespace assetgen
