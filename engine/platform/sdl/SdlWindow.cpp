#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/GameHooks.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

namespace {

constexpr float kLongestFrame = 0.25f;
// The longest a still window sleeps with nothing due, in milliseconds.
constexpr Uint32 kLongestSleepMs = 1000;

std::string noDisplay(const char* reason) {
    return std::string("no display available (SDL: ") + reason + ")";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height,
                                             const std::shared_ptr<SdlFontCache>& fonts, std::string* error) {
    // Left to itself SDL falls back to an invisible off-screen window when there
    // is no display; a player would see nothing. Only the drivers that show
    // something are tried, unless SDL_VIDEODRIVER names one (as tests do). Wayland
    // is skipped when it cannot be there, so its library prints no complaint.
    if (const char* requested = SDL_getenv("SDL_VIDEODRIVER"); !requested || !*requested) {
        const bool wayland = SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = noDisplay(SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws into the window's own pixels, shown as they
    // are; by default SDL would upload them to an OpenGL texture every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        if (error) *error = noDisplay(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Without a GPU, OpenGL is rasterised on the CPU and every frame shown costs
    // a full-window copy there; SDL's software renderer draws only what changed.
    // Where there is plainly no GPU OpenGL is not even loaded; where the
    // OpenGL driver turns out to rasterise on the CPU it is unloaded again
    // (with the window and the display connection that hold it), so that
    // its library and threads do not stay for nothing.
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    const bool chooseRenderer = !driver || !*driver;
    SDL_Renderer* renderer = nullptr;
    if (chooseRenderer && !hasGpuDevice()) {
        Log::info("window: no GPU device (/dev/dri); drawing with SDL's software renderer");
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer && chooseRenderer) {
        const std::string gl = openGlRenderer(renderer);
        if (isSoftwareRasteriser(gl)) {
            Log::info("window: OpenGL runs on the CPU (%s); drawing with SDL's software renderer",
                      gl.c_str());
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                if (error) *error = noDisplay(SDL_GetError());
                return nullptr;
            }
            window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window) {
                if (error) *error = noDisplay(SDL_GetError());
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                return nullptr;
            }
        }
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (error) *error = noDisplay(SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, fonts));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const std::shared_ptr<SdlFontCache>& fonts)
    : window_(window),
      renderer_(renderer),
      sdl_(std::make_unique<SdlRenderer>(renderer, fonts)),
      presenter_(SubBufferPresenter::create(window, renderer)),
      offscreen_(fonts) {
    // The back buffer is never swapped, so it keeps the picture: the
    // changes are drawn straight onto it rather than through a canvas.
    if (presenter_) sdl_->setOutputKeepsPicture(true);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    // The frame is drawn here, after the step, around the renderer's own frame.
    director->setRenderer(nullptr);
    lastFrame_ = lastMeasure_ = SDL_GetPerformanceCounter();
}

std::string SdlWindow::openGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    if (std::string(info.name).rfind("opengl", 0) != 0) return "";
    // The renderer's context is current on this thread once the renderer is made.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool SdlWindow::hasGpuDevice() {
#if defined(__linux__)
    // Every GPU driver (Mesa's and the vendors') has its device nodes here.
    std::error_code ignored;
    return std::filesystem::exists("/dev/dri", ignored);
#else
    return true;
#endif
}

bool SdlWindow::isSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        if (glRenderer.find(name) != std::string::npos) return true;
    }
    return false;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

SdlWindow::~SdlWindow() {
    sdl_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::present() {
    if (!presenter_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!presenter_->present(renderer_, sdl_->changedAreas(), w, h)) sdl_->invalidate();
}

void SdlWindow::goBackground() {
    if (background_) return;
    background_ = true;
    Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    if (hooks_) hooks_->background();
}

void SdlWindow::goForeground() {
    if (!background_) return;
    background_ = false;
    if (hooks_) hooks_->foreground();
}

bool SdlWindow::pollEvents() {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        any = true;
        // The picture on the screen was lost or must be shown again: the next
        // frame draws and presents all of it.
        if ((event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                               event.window.event == SDL_WINDOWEVENT_RESTORED ||
                                               event.window.event == SDL_WINDOWEVENT_SHOWN)) ||
            event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            sdl_->invalidate();
        }
        switch (input_.handle(event)) {
            case SdlInput::Result::Quit:
                if (!closed_) goBackground();
                closed_ = true;
                break;
            case SdlInput::Result::Background:
                goBackground();
                break;
            case SdlInput::Result::Foreground:
                goForeground();
                break;
            case SdlInput::Result::None:
                break;
        }
    }
    return any;
}

bool SdlWindow::frame(float dt) {
    const bool events = pollEvents();
    if (closed_) return false;
    Director* director = Director::getInstance();
    director->step(dt);
    // An unchanged frame leaves the screen as it is: nothing was drawn to present.
    const bool changed = sdl_->drawFrame(*director, director->getFrameRect());
    if (changed) present();
    // A frame that took events in may have asked for things that answer on
    // the next frame (deferred host call-backs), so only a later one sleeps.
    if (!sleepWhenStill_ || changed || events || !sleepUntilNextChange()) pace();
    return !closed_;
}

bool SdlWindow::sleepUntilNextChange() {
    Director* director = Director::getInstance();
    const double next = director->timeUntilNextChange();
    if (!(next > director->getAnimationInterval())) return false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint32 ms =
        next * 1000.0 >= kLongestSleepMs ? kLongestSleepMs : static_cast<Uint32>(std::ceil(next * 1000.0));
    const std::uint64_t start = SDL_GetPerformanceCounter();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    const std::uint64_t end = SDL_GetPerformanceCounter();
    ++sleeps_;
    // The time slept is game time like any other: stepped at once, before
    // the input that woke the window is taken in, it brings the timers that
    // came due to their call-backs as frame after frame would have.
    const auto slept = static_cast<float>(static_cast<double>(end - start) / frequency);
    if (advancesWallClock()) WallClock::getInstance().advance(slept);
    director->step(slept);
    lastFrame_ = lastMeasure_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlWindow::pace() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double interval = Director::getInstance()->getAnimationInterval();
    const std::uint64_t due = lastFrame_ + static_cast<std::uint64_t>(interval * frequency);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < due) SDL_Delay(static_cast<Uint32>(static_cast<double>(due - now) * 1000.0 / frequency));
    // A frame that ran late does not make the next ones hurry.
    lastFrame_ = std::max(due, SDL_GetPerformanceCounter());
}

float SdlWindow::measureFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastMeasure_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastMeasure_ = now;
    return std::min(kLongestFrame, static_cast<float>(seconds));
}

bool SdlWindow::advancesWallClock() const {
    return WallClock::getInstance().isVirtual();
}

bool SdlWindow::screenshot(const std::string& path, std::string* error) {
    return offscreen_.capture(path, error);
}

}  // namespace engine
