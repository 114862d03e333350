#pragma once

#include <map>

#include "engine/scene/TextureInfo.h"

namespace engine {

// Image sizes for sprites: PNG headers are read directly, any other format
// SDL_image can open is decoded once. Results are cached by name, misses too.
class SdlTextureInfo : public TextureInfo {
  public:
    std::optional<Size> imageSize(const std::string& file) override;

  private:
    std::map<std::string, std::optional<Size>> cache_;
};

}  // namespace engine
