/*
 * Keeps a process-wide map from the name of an expected file to its pixel size, if known; an entry
 * lasts from `expect` to `arrived`.
 */
#include "engine/base/ExpectedFiles.h"

namespace engine {

ExpectedFiles& ExpectedFiles::getInstance() {
    static ExpectedFiles instance;
    return instance;
}

void ExpectedFiles::expect(const std::string& file, std::optional<Size> imageSize) {
    if (!file.empty()) files_[file] = imageSize;
}

void ExpectedFiles::arrived(const std::string& file) {
    files_.erase(file);
}

std::optional<Size> ExpectedFiles::imageSize(const std::string& file) const {
    const auto found = files_.find(file);
    // Nothing is returned both for an unknown name and for an expected file without a size;
    // `isOnItsWay` tells them apart.
    return found == files_.end() ? std::nullopt : found->second;
}

std::vector<std::string> ExpectedFiles::names() const {
    std::vector<std::string> out;
    out.reserve(files_.size());
    for (const auto& entry : files_) out.push_back(entry.first);
    return out;
}

}  // namespace engine
