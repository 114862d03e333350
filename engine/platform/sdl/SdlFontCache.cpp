#include "engine/platform/sdl/SdlFontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

SdlFontCache::SdlFontCache() {
    // TTF_Init counts its callers, so every cache may init and quit on its own.
    if (TTF_Init() != 0) Log::error("text: cannot start SDL_ttf: %s", TTF_GetError());
}

SdlFontCache::~SdlFontCache() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* SdlFontCache::font(const std::string& file, float size) {
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    const auto key = std::make_pair(file, pixels);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* opened = nullptr;
    if (!failed_.contains(file)) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(file);
        if (path.empty()) {
            Log::error("text: font \"%s\" not found", file.c_str());
            failed_.insert(file);
        } else if (!(opened = TTF_OpenFont(path.c_str(), pixels))) {
            // A font that is there but that the decoder refuses ends the game with one line.
            FileUtils::getInstance().reportBrokenAsset("text: cannot open font \"" + Log::value(file) +
                                                       "\": " + TTF_GetError());
            failed_.insert(file);
        }
    }
    fonts_[key] = opened;
    return opened;
}

}  // namespace engine
