#include "engine/platform/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/base/ExpectedFiles.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/ParallelJobs.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/platform/sdl/TextLayout.h"
#include "engine/scene/PngFile.h"

namespace engine {

namespace {

// Text keys start with a byte no file name has, so they never meet an image's.
constexpr char kTextKeyMark = '\x01';

// A file named as a PNG picture: SDL_image decodes those on any thread once it is set up for them.
bool isPngName(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
}

// The format SDL_CreateTextureFromSurface gives a texture of `surface` on a
// renderer with these texture formats: the surface's own where the renderer
// has it, else the renderer's first with alpha when the surface has alpha,
// without when it has none. Unknown for a surface with a palette or a colour
// key, which SDL weighs further.
Uint32 textureFormat(SDL_Surface* surface, const SDL_RendererInfo& renderer) {
    if (surface->format->palette || SDL_HasColorKey(surface)) return SDL_PIXELFORMAT_UNKNOWN;
    const Uint32* formats = renderer.texture_formats;
    const Uint32* end = formats + renderer.num_texture_formats;
    if (std::find(formats, end, surface->format->format) != end) return surface->format->format;
    const bool alpha = surface->format->Amask != 0;
    for (const Uint32* format = formats; format != end; ++format) {
        if (!SDL_ISPIXELFORMAT_FOURCC(*format) && (SDL_ISPIXELFORMAT_ALPHA(*format) != 0) == alpha)
            return *format;
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

int alignOffset(TextHAlignment alignment, int room) {
    switch (alignment) {
        case TextHAlignment::Left:
            return 0;
        case TextHAlignment::Center:
            return room / 2;
        case TextHAlignment::Right:
            return room;
    }
    return 0;
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

SdlTextureCache::~SdlTextureCache() {
    clear();
}

void SdlTextureCache::clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    }
    entries_.clear();
}

SdlTextureCache::Texture SdlTextureCache::use(Entry& entry) {
    entry.lastUsed = frame_;
    return entry.texture;
}

SdlTextureCache::Texture SdlTextureCache::image(const std::string& file) {
    if (auto found = entries_.find(file); found != entries_.end()) return use(found->second);
    // A file that could not be loaded is not tried again at every frame.
    if (reported_.contains(file)) return {};
    Texture loaded = loadImage(file);
    if (!loaded) return loaded;
    return use(entries_[file] = Entry{loaded, 0, frame_});
}

bool SdlTextureCache::isOpaque(SDL_Surface* surface) {
    Uint32 key = 0;
    if (SDL_GetColorKey(surface, &key) == 0) return false;
    const SDL_PixelFormat* format = surface->format;
    if (format->palette) return false;  // its colours may carry alpha
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; opaque && y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

SdlTextureCache::Decoded SdlTextureCache::decode(const std::string& path, const SDL_RendererInfo* renderer) {
    Decoded result;
    const std::optional<std::string> bytes = FileUtils::getInstance().getContents(path);
    if (!bytes) {
        result.broken = "cannot be read";
        return result;
    }
    if (PngFile::isPng(*bytes) && !PngFile::check(*bytes, &result.broken)) return result;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    result.surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!result.surface) {
        result.broken = IMG_GetError();
        return result;
    }
    result.opaque = isOpaque(result.surface);
    // Converted here to the texture's format, as SDL_CreateTextureFromSurface
    // would convert it, which then only copies it.
    const Uint32 format =
        renderer ? textureFormat(result.surface, *renderer) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (format != SDL_PIXELFORMAT_UNKNOWN && format != result.surface->format->format) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(result.surface, format, 0)) {
            SDL_FreeSurface(result.surface);
            result.surface = converted;
        }
    }
    return result;
}

SdlTextureCache::Texture SdlTextureCache::loadImage(const std::string& file) {
    // Late, not missing: it draws nothing until it is here, and is not reported.
    if (ExpectedFiles::getInstance().isOnItsWay(file)) {
        ExpectedFiles::getInstance().drawnWithout(file);
        return Texture{};
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    return makeTexture(file, path, path.empty() ? Decoded{} : decode(path, nullptr));
}

SdlTextureCache::Texture SdlTextureCache::makeTexture(const std::string& file, const std::string& path,
                                                      const Decoded& decoded) {
    auto fail = [&](const std::string& why) {
        if (reported_.insert(file).second) Log::error("image \"%s\": %s", file.c_str(), why.c_str());
        return Texture{};
    };
    if (path.empty()) return fail("no such file");
    if (!decoded.surface) {
        // A file that is there but damaged ends the game with one line naming it.
        reported_.insert(file);
        FileUtils::getInstance().reportBrokenAsset("image \"" + Log::value(file) + "\": " + decoded.broken);
        return Texture{};
    }
    SDL_Surface* surface = decoded.surface;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Texture result{texture, surface->w, surface->h, decoded.opaque};
    SDL_FreeSurface(surface);
    if (!texture) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return result;
}

void SdlTextureCache::preload(const std::vector<std::string>& files) {
    // What loadImage would do for each, in the same order; only the reading
    // and decoding of PNG files goes to other threads.
    struct Job {
        std::string file;
        std::string path;
        Decoded decoded;
        bool apart = false;
    };
    std::vector<Job> jobs;
    std::set<std::string> seen;
    for (const std::string& file : files) {
        // One on its way is left to the draw that goes without it.
        if (!wouldLoad(file) || !seen.insert(file).second) continue;
        Job job{file, FileUtils::getInstance().fullPathForFilename(file), {}, false};
        job.apart = !job.path.empty() && isPngName(job.path);
        jobs.push_back(std::move(job));
    }
    std::vector<std::size_t> apart;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].apart) apart.push_back(i);
    }
    SDL_RendererInfo info;
    const SDL_RendererInfo* renderer = SDL_GetRendererInfo(renderer_, &info) == 0 ? &info : nullptr;
    if (apart.size() > 1) {
        // SDL_image sets itself up for PNG files on first use; that is done here, not on two threads at once.
        IMG_Init(IMG_INIT_PNG);
        ParallelJobs::run(
            apart.size(),
            [&](std::size_t i) { jobs[apart[i]].decoded = decode(jobs[apart[i]].path, renderer); },
            [] { SDL_TLSCleanup(); });
    } else {
        for (Job& job : jobs) job.apart = false;
    }
    for (Job& job : jobs) {
        if (!job.apart && !job.path.empty()) job.decoded = decode(job.path, renderer);
        Texture loaded = makeTexture(job.file, job.path, job.decoded);
        if (loaded) entries_[job.file] = Entry{loaded, 0, frame_};
    }
}

std::string SdlTextureCache::textKey(const LabelDraw& label) {
    const int wrap = label.dimensions.width > 0 ? static_cast<int>(label.dimensions.width) : 0;
    std::string key(1, kTextKeyMark);
    key += label.fontFile;
    key += '\0';
    key += std::to_string(label.fontSize) + '\0' + std::to_string(wrap) + '\0' +
           std::to_string(static_cast<int>(label.hAlignment)) + '\0';
    key += label.text;
    return key;
}

SdlTextureCache::Texture SdlTextureCache::text(const LabelDraw& label) {
    if (label.text.empty()) return {};
    const std::string key = textKey(label);
    if (auto found = entries_.find(key); found != entries_.end()) return use(found->second);
    Texture rendered = renderText(label);
    if (!rendered) return rendered;
    return use(entries_[key] = Entry{rendered, 0, frame_});
}

SdlTextureCache::Texture SdlTextureCache::renderText(const LabelDraw& label) {
    TTF_Font* font = fonts_->font(label.fontFile, label.fontSize);
    if (!font) return {};
    const TextLayout layout(font, label.text, label.dimensions.width);
    const Size measured = layout.size();
    const int width = std::max(static_cast<int>(measured.width), static_cast<int>(label.dimensions.width));
    const int height = static_cast<int>(measured.height);
    if (width <= 0 || height <= 0) return {};

    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) return {};
    // White everywhere; the glyphs only set the alpha. Lines may overlap a little
    // when a font's line skip is below its height, so coverage is merged, not copied.
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const TextLayout::Line& line : layout.lines()) {
        if (!line.text.empty()) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), white);
            SDL_Surface* converted =
                glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (converted) {
                const int x0 = alignOffset(label.hAlignment, width - line.width);
                for (int row = 0; row < converted->h && y + row < height; ++row) {
                    const auto* src = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(converted->pixels) + row * converted->pitch);
                    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(page->pixels) +
                                                          (y + row) * page->pitch);
                    for (int col = 0; col < converted->w; ++col) {
                        const int x = x0 + col;
                        if (x < 0 || x >= width) continue;
                        const Uint32 a = std::max(src[col] >> 24, dst[x] >> 24);
                        dst[x] = (a << 24) | 0x00FFFFFFu;
                    }
                }
            }
            SDL_FreeSurface(converted);
            SDL_FreeSurface(glyphs);
        }
        y += layout.lineHeight();
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, page);
    SDL_FreeSurface(page);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, width, height};
}

void SdlTextureCache::retain(const std::string& file) {
    image(file);
    if (auto found = entries_.find(file); found != entries_.end()) ++found->second.holds;
}

void SdlTextureCache::release(const std::string& file) {
    if (auto found = entries_.find(file); found != entries_.end() && found->second.holds > 0) {
        --found->second.holds;
    }
}

void SdlTextureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& entry = it->second;
        if (entry.holds == 0 && frame_ - entry.lastUsed >= kIdleFrames) {
            SDL_DestroyTexture(entry.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

bool SdlTextureCache::isCached(const std::string& file) const {
    return entries_.contains(file);
}

bool SdlTextureCache::wouldLoad(const std::string& file) const {
    return !entries_.contains(file) && !reported_.contains(file) &&
           !ExpectedFiles::getInstance().isOnItsWay(file);
}

bool SdlTextureCache::isCached(const LabelDraw& label) const {
    return entries_.contains(textKey(label));
}

}  // namespace engine
