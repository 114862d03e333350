#pragma once

#include <memory>
#include <vector>

#include "engine/platform/sdl/FrameRecord.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/platform/sdl/Viewport.h"
#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Director;
class SdlFontCache;

// Draws the scene graph with an SDL_Renderer (a window's or a software one on a
// surface): quads with SDL_RenderGeometry, text from SDL_ttf through the texture
// cache, clips with the clip rectangle and off-screen layers with target
// textures. Each frame maps the director's visible area onto the output.
//
// Two draw paths give the same picture. Immediate draws every call as it
// comes. Retained keeps the frame's calls and compares them with the previous
// frame's at endFrame: only the areas where they differ are drawn again over
// the picture that is kept (clipped to them; on a scaled software output,
// drawn unclipped apart and copied in, since its clipped copies sample
// differently). A software output
// (a surface) keeps its pixels itself; any other output keeps the picture in
// a target texture (a canvas) copied onto it, because a window's back buffer
// is undefined after a present. A frame in which nothing changed draws
// nothing and leaves the output untouched: frameChanged() says so, and a
// window then does not present.
class SdlRenderer : public Renderer {
  public:
    enum class DrawPath { Immediate, Retained };

    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The size of the whole design area that off-screen layers cover.
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;

    // Clears the output to black; until endFrame, `visible` (design
    // coordinates) fills the output.
    void beginFrame(const Rect& visible);
    // Lets the caches age; the caller presents or reads the pixels.
    void endFrame();
    // One frame of `director`'s stage (backdrop and running scene), with
    // `visible` filling the output: beginFrame, the drawing, endFrame.
    // Returns frameChanged().
    bool drawFrame(Director& director, const Rect& visible);

    // Retained unless the environment says WANKO_DRAW_PATH=immediate.
    static DrawPath defaultDrawPath();
    void setDrawPath(DrawPath path);
    DrawPath drawPath() const { return path_; }
    // Whether the last frame changed the output (always, on the immediate path).
    bool frameChanged() const { return frameChanged_; }
    // The output lost its picture (exposed, resized, a reset): the next frame
    // draws all of it.
    void invalidate() { invalidated_ = true; }

    void drawTexture(const TextureQuad& quad) override;
    void drawSolid(const SolidQuad& quad) override;
    void drawLabel(const LabelDraw& label) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const LayerComposite& composite) override;

    SdlTextureCache& textures() { return textures_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    // One drawing target: the output, or an off-screen layer.
    struct Target {
        SDL_Texture* texture = nullptr;
        Viewport viewport;
        std::vector<Rect> clips;  // in target pixels
    };

    // Retained frames: the pixels a draw can touch, and the clip in force.
    FrameRecord::Area touched(const std::array<Vec2, 4>& corners) const;
    FrameRecord::Area recordClip() const;
    void drawChanges();
    void fillBlack(const SDL_Rect* rect);
    void closeLayers();
    // The number of leading calls whose picture is kept in `kept_` (0: none),
    // brought up to date for this frame.
    std::size_t keptStart(int width, int height);
    // `slot`'s texture when it has this size, or a new one there (null when none can be made).
    SDL_Texture* targetTexture(SDL_Texture*& slot, int width, int height);

    void applyTarget();
    void geometry(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                  Color4B color);
    SDL_Texture* layerTexture(std::size_t depth, int width, int height);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    std::vector<Target> targets_;
    // Layer textures by nesting depth, kept between frames.
    std::vector<SDL_Texture*> layerPool_;
    bool premultipliedBlend_ = true;

    DrawPath path_;
    bool frameChanged_ = true;
    bool invalidated_ = true;
    // While a retained frame is being recorded (between beginFrame and endFrame).
    bool recording_ = false;
    bool softwareOutput_ = false;
    Viewport frameViewport_;
    Viewport lastViewport_;
    FrameRecord record_;
    FrameRecord previous_;
    std::vector<Rect> recordClips_;     // output pixels, outside layers
    std::vector<int> recordClipDepth_;  // clips pushed, by layer nesting
    SDL_Texture* canvas_ = nullptr;     // the kept picture, for outputs that do not keep it
    SDL_Texture* scratch_ = nullptr;    // where changed areas of a scaled software output are drawn
    SDL_Texture* kept_ = nullptr;       // the picture of the first keptCalls_ calls, the same each frame
    std::size_t keptCalls_ = 0;
    int keptCooldown_ = 0;
};

}  // namespace engine
