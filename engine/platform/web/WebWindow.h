#pragma once

#include <memory>
#include <string>

#include "engine/platform/Frontend.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlFontCache;
class SdlRenderer;

// The page's canvas as the game's window. The canvas fills the page (its CSS
// size) and draws at the device pixel ratio; the director's frame is the CSS
// size, so fingers and the mouse reach the game through the director's
// visible-area mapping as in the desktop window. Frames are paced by the
// browser; this class only runs one when asked.
class WebWindow : public Frontend {
  public:
    // Opens SDL's window on the page's #canvas. Null with `error` set when neither WebGL nor the software
    // renderer works.
    static std::unique_ptr<WebWindow> create(std::shared_ptr<SdlFontCache> fonts, std::string* error);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    // One frame: `step`, then `draw`.
    bool frame(float dt) override;
    // Reads the pending input and moves the game on by `dt` seconds.
    void step(float dt);
    // Draws the game as it stands onto the canvas.
    void draw();
    // Loads one picture the next draw would show that is not loaded yet;
    // false when there is none (see ImagePreloader).
    bool loadNextPicture();
    // Throws away the pending input (the game is waiting and takes none).
    void dropInput();
    // The next draw repaints the whole canvas (a picture that was late is here).
    void invalidate();
    bool advancesWallClock() const override;
    // Writes the design area at 640x1136 as PNG to `path` in the page's file system.
    bool screenshot(const std::string& path, std::string* error) override;

    // Whether the last step took input in, and the last draw changed the canvas.
    bool tookInput() const { return tookInput_; }
    bool drewChange() const { return drewChange_; }

    // The renderer SDL chose ("opengles2" or "software").
    const std::string& rendererName() const { return rendererName_; }

  private:
    WebWindow(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts);
    void pollEvents();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlRenderer> sdl_;
    OffscreenRenderer offscreen_;
    SdlInput input_;
    std::string rendererName_;
    bool tookInput_ = false;
    bool drewChange_ = true;
};

}  // namespace engine
