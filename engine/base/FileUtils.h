#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Resolves asset file names against the search paths (the generated asset
// folder first) and reads whole files.
class FileUtils {
  public:
    static FileUtils& getInstance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing file named `filename` under a search path; an
    // absolute or otherwise existing path is returned as it is; an empty
    // string when nothing is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;
    // The bytes of the file, or nothing when it cannot be read.
    std::optional<std::string> getContents(const std::string& path) const;

    // An asset found damaged while the game runs (a decoder refused it): the
    // first such line is kept for the game to end with, instead of playing on
    // without the file. Empty while none was found.
    void reportBrokenAsset(const std::string& line);
    const std::string& brokenAsset() const { return brokenAsset_; }
    void clearBrokenAsset() { brokenAsset_.clear(); }

  private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::string brokenAsset_;
};

}  // namespace engine
