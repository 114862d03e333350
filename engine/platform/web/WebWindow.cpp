#include "engine/platform/web/WebWindow.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/ImagePreloader.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// clang-format off
// Makes the page's canvas ask WebGL to keep its drawing buffer between frames.
EM_JS(void, wanko_canvas_keeps_picture, (), {
    const canvas = Module['canvas'];
    if (!canvas || canvas.wankoKeepsPicture) return;
    const getContext = canvas.getContext.bind(canvas);
    canvas.getContext = function(type, attributes) {
        if (type === 'webgl' || type === 'webgl2' || type === 'experimental-webgl')
            attributes = Object.assign({}, attributes, {preserveDrawingBuffer: true});
        return getContext(type, attributes);
    };
    canvas.wankoKeepsPicture = true;
});

// Whether the current WebGL context keeps its drawing buffer.
EM_JS(int, wanko_canvas_kept_picture, (), {
    return typeof GLctx !== 'undefined' && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
});
// clang-format on

}  // namespace

std::unique_ptr<WebWindow> WebWindow::create(std::shared_ptr<SdlFontCache> fonts, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no canvas (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The page's stylesheet sizes the canvas; SDL follows its CSS size and
    // sets the drawing buffer to that size times the device pixel ratio.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1) {
        cssWidth = 390;
        cssHeight = 844;
    }
    // No title: SDL would write it over the page's own.
    SDL_Window* window = SDL_CreateWindow(nullptr, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          static_cast<int>(cssWidth), static_cast<int>(cssHeight),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        if (error) *error = std::string("no canvas (SDL: ") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // WebGL when the browser has it, else SDL's software renderer on a 2D
    // canvas. The WebGL canvas is asked to keep its drawing buffer between
    // frames, so that a frame draws only what changed, straight onto it.
    wanko_canvas_keeps_picture();
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::warning("web: no WebGL renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        if (error) *error = std::string("no renderer for the canvas (SDL: ") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<WebWindow>(new WebWindow(window, renderer, std::move(fonts)));
}

WebWindow::WebWindow(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts)
    : window_(window),
      renderer_(renderer),
      sdl_(std::make_unique<SdlRenderer>(renderer, fonts)),
      offscreen_(fonts) {
    // A WebGL canvas that keeps its drawing buffer is drawn on where the
    // frame changed. One that does not gets every changed frame whole: a
    // canvas texture would switch render targets, and WebGL waits for the
    // GPU on each switch.
    const bool keeps = wanko_canvas_kept_picture() != 0;
    sdl_->setOutputKeepsPicture(keeps);
    sdl_->setWholeFrames(!keeps);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
    Log::info("web: drawing with SDL's %s renderer", rendererName_.c_str());
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    director->setRenderer(nullptr);
}

WebWindow::~WebWindow() {
    sdl_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WebWindow::pollEvents() {
    // A page is never closed from inside; its lifecycle comes from the page's
    // own events (WebApp), so what SdlInput returns has nothing to act on.
    SDL_Event event;
    tookInput_ = false;
    while (SDL_PollEvent(&event)) {
        tookInput_ = true;
        input_.handle(event);
    }
}

bool WebWindow::loadNextPicture() {
    return !ImagePreloader::loadNext(*Director::getInstance(), sdl_->textures()).empty();
}

void WebWindow::dropInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void WebWindow::invalidate() {
    sdl_->invalidate();
}

bool WebWindow::frame(float dt) {
    step(dt);
    draw();
    return true;
}

void WebWindow::step(float dt) {
    pollEvents();
    Director::getInstance()->step(dt);
}

void WebWindow::draw() {
    Director* director = Director::getInstance();
    // An unchanged frame leaves the canvas as it is: nothing was drawn to present.
    drewChange_ = sdl_->drawFrame(*director, director->getFrameRect());
    if (drewChange_) SDL_RenderPresent(renderer_);
}

bool WebWindow::advancesWallClock() const {
    return WallClock::getInstance().isVirtual();
}

bool WebWindow::screenshot(const std::string& path, std::string* error) {
    return offscreen_.capture(path, error);
}

}  // namespace engine
