/*
 * Draws the director's scene into a surface in memory through a software renderer, from which the
 * picture can be saved as PNG or read pixel by pixel. The first render makes the surface and
 * renderers, and later ones reuse them; savePng and pixel work on what the last render left.
 */
#include "engine/platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/director/Director.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(std::shared_ptr<SdlFontCache> fonts) : fonts_(std::move(fonts)) {}

OffscreenRenderer::OffscreenRenderer(std::shared_ptr<SdlFontCache> fonts, int frameWidth, int frameHeight)
    : fonts_(std::move(fonts)), width_(frameWidth), height_(frameHeight), wholeFrame_(true) {}

OffscreenRenderer::~OffscreenRenderer() {
    // Order matters: sdl_ was made on renderer_, and renderer_ draws into surface_, so each goes
    // before what it rests on.
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::create(std::string* error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!surface_ || !renderer_) {
        if (error) *error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        // With surface_ null and sdl_ not made, the next render tries again.
        surface_ = nullptr;
        return false;
    }
    sdl_ = std::make_unique<SdlRenderer>(renderer_, fonts_);
    return true;
}

bool OffscreenRenderer::render(std::string* error) {
    if (!sdl_ && !create(error)) return false;
    Director* director = Director::getInstance();
    sdl_->drawFrame(*director, wholeFrame_ ? director->getFrameRect() : Rect(0, 0, kWidth, kHeight));
    // SDL may hold back batched drawing; the flush gets it into the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer_);
    return true;
}

bool OffscreenRenderer::savePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error) *error = "nothing has been rendered";
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool OffscreenRenderer::capture(const std::string& path, std::string* error) {
    return render(error) && savePng(path, error);
}

unsigned OffscreenRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // pitch counts bytes, so the row is found before the cast: with a pitch of 2560, pixel (2, 1)
    // lies at byte 2568.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

}  // namespace engine
