/*
 * Keeps one process-wide table from font names to files and falls back to a file name derived from
 * the name.
 */
#include "engine/scene/FontMap.h"

namespace engine {

FontMap& FontMap::getInstance() {
    static FontMap map;
    return map;
}

void FontMap::set(const std::string& name, const std::string& file) {
    files_[name] = file;
}

std::string FontMap::resolve(const std::string& name) const {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second;
    auto endsWith = [&](const char* suffix) {
        const std::string s = suffix;
        // The length test comes first because the subtraction would wrap around for a shorter
        // name.
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc")) return name;
    return name + ".ttf";
}

}  // namespace engine
