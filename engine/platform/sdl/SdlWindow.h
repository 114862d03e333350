#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Frontend.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SubBufferPresenter.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class GameHooks;
class SdlFontCache;
class SdlRenderer;

// A resizable, high-DPI-aware window that the design area covers with no
// border. Each frame takes the pending events, steps the director, draws the
// running scene, shows what changed and waits out the rest of the animation
// interval. On OpenGL where GLX can copy a part of the back buffer to the
// window, the frames are drawn on a back buffer that is never swapped and
// only their changed rectangles are shown; elsewhere a changed frame is
// presented whole. When it is asked to, a frame that changed nothing on the
// screen and took no events in waits instead until the director's next
// change is due (a timer) or an event comes, then steps the time it slept.
class SdlWindow : public Frontend {
  public:
    // A window with `title`. Null with `error` set to "no display available
    // (SDL: why)" when there is no display to show it on. On a machine whose
    // OpenGL is a software rasteriser (no GPU) the window draws with SDL's
    // software renderer instead, which shows the same picture for a fraction
    // of the work, unless SDL_RENDER_DRIVER names a renderer; OpenGL is then
    // not loaded, or unloaded again.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height,
                                             const std::shared_ptr<SdlFontCache>& fonts, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Where going to the background and coming back (minimising, restoring) go.
    void setHooks(GameHooks* hooks) { hooks_ = hooks; }

    bool frame(float dt) override;
    // Lets a frame that changed nothing sleep until the next change (for a
    // player's run, paced in real time; a script's frames step fixed times).
    void setSleepWhenStill(bool sleep) { sleepWhenStill_ = sleep; }
    bool advancesWallClock() const override;
    bool screenshot(const std::string& path, std::string* error) override;

    // The game time since the previous frame, as measured (at most a quarter second).
    float measureFrameTime();
    // Whether the window was asked to close; a closing window first sends the
    // game to the background, so that it saves as it would on a phone.
    bool isClosed() const { return closed_; }
    SDL_Window* sdlWindow() const { return window_; }
    // The renderer SDL draws with ("software", "opengl", ...).
    std::string rendererName() const;
    // How many times the window slept until its next change.
    long sleeps() const { return sleeps_; }

    // The GL_RENDERER string of an OpenGL renderer ("" for a renderer of another kind).
    static std::string openGlRenderer(SDL_Renderer* renderer);
    // Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
    // runs on the CPU: Mesa's llvmpipe, softpipe or swrast, or SwiftShader.
    static bool isSoftwareRasteriser(const std::string& glRenderer);
    // Whether the machine has a GPU device to draw with (on Linux: /dev/dri).
    static bool hasGpuDevice();

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const std::shared_ptr<SdlFontCache>& fonts);
    // Whether any event came.
    bool pollEvents();
    // Sleeps when nothing changes before the next frame; whether it did.
    bool sleepUntilNextChange();
    // Shows the frame just drawn.
    void present();
    void goBackground();
    void goForeground();
    void pace();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> sdl_;
    std::unique_ptr<SubBufferPresenter> presenter_;
    OffscreenRenderer offscreen_;
    SdlInput input_;
    GameHooks* hooks_ = nullptr;
    bool closed_ = false;
    bool background_ = false;
    std::uint64_t lastFrame_ = 0;
    std::uint64_t lastMeasure_ = 0;
    long sleeps_ = 0;
    bool sleepWhenStill_ = false;
};

}  // namespace engine
