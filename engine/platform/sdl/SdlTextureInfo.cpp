/*
 * Finds an image's pixel size, going from cheap sources to costly ones: the size told ahead, the
 * cache, the PNG header, then a full decode. A size told ahead returns before the cache is
 * touched, so it is not stored.
 */
#include "engine/platform/sdl/SdlTextureInfo.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/ExpectedFiles.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/PngTextureInfo.h"

namespace engine {

std::optional<Size> SdlTextureInfo::imageSize(const std::string& file) {
    // A picture on its way has its size told ahead; it is read once it is here.
    if (ExpectedFiles::getInstance().isOnItsWay(file)) return ExpectedFiles::getInstance().imageSize(file);
    if (auto found = cache_.find(file); found != cache_.end()) return found->second;
    std::optional<Size> size;
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    if (auto bytes = path.empty() ? std::nullopt : files.getContents(path)) {
        size = PngTextureInfo::parseHeader(*bytes);
        if (!size) {
            const std::string& data = *bytes;
            // The stream reads the bytes in place, so they must outlive it; the 1 makes
            // IMG_Load_RW close it even when decoding fails.
            SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
            if (SDL_Surface* image = stream ? IMG_Load_RW(stream, 1) : nullptr) {
                size = Size(static_cast<float>(image->w), static_cast<float>(image->h));
                SDL_FreeSurface(image);
            }
        }
    }
    cache_[file] = size;
    return size;
}

}  // namespace engine
