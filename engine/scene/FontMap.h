#pragma once

#include <map>
#include <string>

namespace engine {

// Resolves the font names the game uses ("nukamiso") to font files. A name
// without an entry resolves to itself plus ".ttf" (or itself when it already
// names a .ttf/.otf file).
class FontMap {
  public:
    static FontMap& getInstance();

    void set(const std::string& name, const std::string& file);
    void clear() { files_.clear(); }
    std::string resolve(const std::string& name) const;

  private:
    FontMap() = default;
    std::map<std::string, std::string> files_;
};

}  // namespace engine
