#pragma once

#include <map>

#include "engine/scene/TextureInfo.h"

namespace engine {

// Image sizes from the IHDR chunk of PNG files found through FileUtils, cached by
// name (misses are cached too, so a missing file is reported once).
class PngTextureInfo : public TextureInfo {
  public:
    std::optional<Size> imageSize(const std::string& file) override;

    // The size in a PNG file's bytes; nothing when they are not a PNG.
    static std::optional<Size> parseHeader(const std::string& bytes);

  private:
    std::map<std::string, std::optional<Size>> cache_;
};

}  // namespace engine
