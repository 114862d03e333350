#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

// SDL_ttf's own name for its font type.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine {

// Open SDL_ttf fonts by file and pixel size. Files are found through FileUtils;
// a font that cannot be opened is reported once (one error line naming the
// file) and yields null from then on.
class SdlFontCache {
  public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The font `file` at `size` pixels (rounded, at least 1); null when missing.
    TTF_Font* font(const std::string& file, float size);

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine
