#include "engine/scene/PngTextureInfo.h"

#include <cstring>

#include "engine/base/ExpectedFiles.h"
#include "engine/base/FileUtils.h"

namespace engine {

std::optional<Size> PngTextureInfo::parseHeader(const std::string& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // The length check above guarantees 24 bytes, enough for both reads. The unsigned cast stops
    // bytes from 0x80 up being sign-extended; 00 00 01 02 gives 258.
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t width = be32(16), height = be32(20);
    if (width == 0 || height == 0) return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

std::optional<Size> PngTextureInfo::imageSize(const std::string& file) {
    // A picture on its way has its size told ahead; it is read once it is here.
    if (ExpectedFiles::getInstance().isOnItsWay(file)) return ExpectedFiles::getInstance().imageSize(file);
    auto cached = cache_.find(file);
    if (cached != cache_.end()) return cached->second;
    std::optional<Size> size;
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    if (!path.empty()) {
        if (auto bytes = files.getContents(path)) size = parseHeader(*bytes);
    }
    cache_[file] = size;
    return size;
}

}  // namespace engine
