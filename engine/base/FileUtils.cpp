#include "engine/base/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace engine
