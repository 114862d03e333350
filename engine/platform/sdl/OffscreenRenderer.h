#pragma once

#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/director/Director.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlFontCache;
class SdlRenderer;

// A software renderer on a surface of the design size (640x1136), made when
// the first picture is asked for and kept for the next ones. Needs no display.
// Made with a frame's size instead, it draws what a window of that size shows:
// the director's frame rectangle, bands and backdrop included.
class OffscreenRenderer {
  public:
    explicit OffscreenRenderer(std::shared_ptr<SdlFontCache> fonts);
    OffscreenRenderer(std::shared_ptr<SdlFontCache> fonts, int frameWidth, int frameHeight);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The design size, the director's.
    static constexpr int kWidth = static_cast<int>(Director::kDesignWidth);
    static constexpr int kHeight = static_cast<int>(Director::kDesignHeight);

    // Draws the director's running scene over the whole design area (or the frame rectangle).
    bool render(std::string* error);
    // The last picture as PNG.
    bool savePng(const std::string& path, std::string* error) const;
    // render, then savePng.
    bool capture(const std::string& path, std::string* error);

    // The pixels of the last picture (ARGB8888), null before the first.
    SDL_Surface* surface() const { return surface_; }
    // The colour at a pixel of the last picture, (0, 0) top-left, as 0xAARRGGBB.
    unsigned pixel(int x, int y) const;

  private:
    bool create(std::string* error);

    std::shared_ptr<SdlFontCache> fonts_;
    int width_ = kWidth;
    int height_ = kHeight;
    bool wholeFrame_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> sdl_;
};

}  // namespace engine
