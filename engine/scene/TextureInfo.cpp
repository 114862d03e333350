/*
 * Holds the one current image-size reader in a function-local static, created on first use and
 * replaceable at run time.
 */
#include "engine/scene/TextureInfo.h"

#include "engine/scene/PngTextureInfo.h"

namespace engine {

namespace {
std::unique_ptr<TextureInfo>& installed() {
    static std::unique_ptr<TextureInfo> info = std::make_unique<PngTextureInfo>();
    return info;
}
}  // namespace

TextureInfo::~TextureInfo() = default;

TextureInfo& TextureInfo::getInstance() {
    return *installed();
}

// The old reader is destroyed by the assignment; references obtained earlier from getInstance
// become invalid.
void TextureInfo::setInstance(std::unique_ptr<TextureInfo> info) {
    installed() = info ? std::move(info) : std::make_unique<PngTextureInfo>();
}

}  // namespace engine
