#pragma once

#include <memory>
#include <vector>

#include "engine/platform/SdlTextureCache.h"
#include "engine/platform/Viewport.h"
#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SdlFontCache;

// Draws the scene graph with an SDL_Renderer (a window's or a software one on a
// surface): quads with SDL_RenderGeometry, text from SDL_ttf through the texture
// cache, clips with the clip rectangle and off-screen layers with target
// textures. Each frame maps the director's visible area onto the output.
class SdlRenderer : public Renderer {
  public:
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
};

}  // namespace engine
