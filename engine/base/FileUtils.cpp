#include "engine/base/FileUtils.h"

#include <filesystem>
#include <fstream>

namespace engine {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    const std::filesystem::path name(filename);
    if (name.is_absolute()) return isFileExist(filename) ? filename : std::string();
    for (const std::string& dir : searchPaths_) {
        std::string candidate = (std::filesystem::path(dir) / name).string();
        if (isFileExist(candidate)) return candidate;
    }
    return isFileExist(filename) ? filename : std::string();
}

std::optional<std::string> FileUtils::getContents(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in large blocks straight into the result, the first one as large as
    // the file is now (a stream copy goes a character at a time); a file that
    // cannot seek, or grows meanwhile, is read on to its end.
    std::streamsize want = 64 * 1024;
    if (in.seekg(0, std::ios::end)) {
        const std::streamoff size = in.tellg();
        if (size >= 0) want = static_cast<std::streamsize>(size) + 1;
        in.seekg(0);
    }
    in.clear();
    std::string bytes;
    std::size_t used = 0;
    for (;;) {
        bytes.resize(used + static_cast<std::size_t>(want));
        in.read(bytes.data() + used, want);
        used += static_cast<std::size_t>(in.gcount());
        if (!in) break;
        want = 64 * 1024;
    }
    if (in.bad()) return std::nullopt;
    bytes.resize(used);
    return bytes;
}

void FileUtils::reportBrokenAsset(const std::string& line) {
    if (brokenAsset_.empty()) brokenAsset_ = line;
}

}  // namespace engine
