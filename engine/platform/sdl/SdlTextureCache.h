#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SdlFontCache;

// The textures of one SDL renderer: images by file name and rendered label
// texts by text, font, size, wrap width and alignment. An entry is counted as
// used by every frame that draws it and by every explicit `retain`; one that
// nobody holds and no frame has drawn for `kIdleFrames` frames is released at
// `endFrame`, so a label whose text changed frees its old texture soon after.
// A file that cannot be loaded is reported once and draws nothing; one on
// its way (ExpectedFiles) draws nothing until it is here, unreported.
class SdlTextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Every pixel of the picture is opaque: drawn at full opacity it
        // needs no blending (which the software renderer makes far slower).
        bool opaque = false;
        explicit operator bool() const { return texture != nullptr; }
    };

    static constexpr std::uint64_t kIdleFrames = 120;

    SdlTextureCache(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The image `file` (found through FileUtils); empty when it cannot be loaded.
    Texture image(const std::string& file);
    // The label's text in white on transparent, lines aligned within the wrap
    // width (or the widest line); empty for an empty text or a missing font.
    Texture text(const LabelDraw& label);

    // Explicit holds on an image, for callers that keep one across idle frames.
    void retain(const std::string& file);
    void release(const std::string& file);

    void endFrame();
    // Drops every texture (the renderer is going away or was reset).
    void clear();

    std::size_t size() const { return entries_.size(); }
    bool isCached(const std::string& file) const;
    // Whether the image `file` could not be loaded (and was reported).
    bool hasFailed(const std::string& file) const { return reported_.contains(file); }
    // Whether a text texture for this label is cached.
    bool isCached(const LabelDraw& label) const;

  private:
    struct Entry {
        Texture texture;
        unsigned holds = 0;
        std::uint64_t lastUsed = 0;
    };

    static std::string textKey(const LabelDraw& label);
    Texture use(Entry& entry);
    Texture loadImage(const std::string& file);
    // Whether every pixel of `surface` is opaque.
    static bool isOpaque(SDL_Surface* surface);
    Texture renderText(const LabelDraw& label);

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFontCache> fonts_;
    std::map<std::string, Entry> entries_;
    std::set<std::string> reported_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
