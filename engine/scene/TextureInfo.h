#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Size.h"

namespace engine {

// Answers the pixel size of an image by its file name, so that a sprite made from
// a file gets its content size from the real picture. The default reads PNG
// headers through FileUtils (PngTextureInfo); a backend may install its own.
class TextureInfo {
  public:
    virtual ~TextureInfo();

    // Nothing when the image is missing or unreadable; the size told ahead
    // for one on its way (ExpectedFiles).
    virtual std::optional<Size> imageSize(const std::string& file) = 0;

    static TextureInfo& getInstance();
    // Null restores the PNG-header reader.
    static void setInstance(std::unique_ptr<TextureInfo> info);
};

}  // namespace engine
