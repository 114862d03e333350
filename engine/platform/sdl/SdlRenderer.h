#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
// the picture that is kept. A software output (a surface) keeps its pixels
// itself (the changed areas are drawn unclipped apart and copied in, since
// the software renderer's clipped scaled copies sample differently); any
// other output keeps the picture in a target texture (a canvas) copied onto
// it, because a window's back buffer is undefined after a present, unless
// it asks for whole frames (setWholeFrames): a changed frame is then drawn
// whole onto the back buffer; or unless it says that it keeps its picture
// (setOutputKeepsPicture: a page's canvas that preserves its drawing buffer,
// a window's back buffer that is never swapped): the changes are then drawn
// straight onto it, and changedAreas() says where. A frame with layers is drawn whole. A
// frame in which nothing changed draws nothing and leaves the output untouched: frameChanged() says so, and a
// window then does not present.
//
// An off-screen layer is drawn into a texture of the design area at output
// resolution and put back with copies (with its opacity as the texture's
// alpha and colour modulation), with triangles only where its grid is warped,
// and only for the cells that were drawn on. On the retained path a layer
// whose content is the same as in the frame before is not drawn again: its
// texture still holds the picture.
class SdlRenderer : public Renderer {
  public:
    enum class DrawPath { Immediate, Retained };

    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to black; until endFrame, `visible` (design
    // coordinates) fills the output.
    void beginFrame(const Rect& visible);
    // Lets the caches age; the caller presents or reads the pixels.
    void endFrame();
    // One frame of `director`'s stage (backdrop and running scene), with
    // `visible` filling the output: beginFrame, the drawing, endFrame. On the
    // retained path the pictures a frame needs that are not loaded yet are
    // loaded together first (SdlTextureCache::preload). Returns frameChanged().
    bool drawFrame(Director& director, const Rect& visible);

    // Retained unless the environment says WANKO_DRAW_PATH=immediate.
    static DrawPath defaultDrawPath();
    void setDrawPath(DrawPath path);
    DrawPath drawPath() const { return path_; }
    // Whether the last frame changed the output (always, on the immediate path).
    bool frameChanged() const { return frameChanged_; }
    // The output pixels the last frame drew on: none when it changed
    // nothing, all of the output when it was drawn whole. Outside them the
    // output holds the picture of the frame before, so a window that keeps
    // its back buffer need show only these.
    const std::vector<FrameRecord::Area>& changedAreas() const { return changedAreas_; }
    // The output lost its picture (exposed, resized, a reset): the next frame
    // draws all of it.
    void invalidate() { invalidated_ = true; }
    // A window whose changed frames are drawn whole onto its back buffer
    // rather than through a canvas texture (which costs a render target
    // switch, and so a wait for the GPU on WebGL, every frame that changes).
    void setWholeFrames(bool whole) { wholeFrames_ = whole; }
    // The output keeps what was drawn on it across presents (a page's WebGL
    // canvas made to preserve its drawing buffer): its changes are drawn
    // straight onto it, as on a software output.
    void setOutputKeepsPicture(bool keeps) {
        outputKeepsPicture_ = keeps;
        invalidated_ = true;
    }

    void drawTexture(const TextureQuad& quad) override;
    void drawSolid(const SolidQuad& quad) override;
    void drawLabel(const LabelDraw& label) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const LayerComposite& composite) override;

    // The quads (pictures, solid colours, labels) drawn with SDL so far; the
    // copies of kept pictures and layers are not counted.
    std::size_t quadsDrawn() const { return quadsDrawn_; }

    SdlTextureCache& textures() { return textures_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    static constexpr std::size_t kNoLayer = SIZE_MAX;
    static constexpr std::size_t kNoOwner = SIZE_MAX;

    // One drawing target: the output, or an off-screen layer.
    struct Target {
        SDL_Texture* texture = nullptr;
        Viewport viewport;
        std::vector<Rect> clips;       // in target pixels
        std::size_t layer = kNoLayer;  // its entry in layerPool_
        // A layer whose texture its first draw chooses (no texture yet).
        bool pending = false;
        std::size_t ordinal = 0;  // its place among the frame's layers
    };
    // An off-screen layer's textures, kept between frames: a transparent one
    // with the pixels drawn on since it was last cleared, and an opaque one
    // for a layer that its first draw covers; which of them holds the
    // picture, and the layer (its place among the frame's layers) whose
    // picture it is on the retained path.
    struct LayerTexture {
        SDL_Texture* clear = nullptr;
        SDL_Texture* opaque = nullptr;
        int width = 0;
        int height = 0;
        FrameRecord::Area drawn;
        bool holdsOpaque = false;
        std::size_t owner = kNoOwner;
        SDL_Texture* picture() const { return holdsOpaque ? opaque : clear; }
    };

    // Retained frames: the pixels a draw can touch, and the clip in force.
    FrameRecord::Area touched(const std::array<Vec2, 4>& corners) const;
    FrameRecord::Area recordClip() const;
    void drawChanges();
    void fillBlack(const SDL_Rect* rect);
    void closeLayers();
    // The number of leading calls whose picture is kept in `kept_` (0: none),
    // brought up to date for this frame, which is drawn whole or not.
    std::size_t keptStart(int width, int height, bool wholeFrame);
    // `slot`'s texture when it has this size, or a new one there (null when none can be made).
    SDL_Texture* targetTexture(SDL_Texture*& slot, int width, int height);

    void applyTarget();
    void geometry(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                  Color4B color);
    // The layer's transparent or opaque texture, made when first needed.
    SDL_Texture* layerTexture(LayerTexture& layer, bool opaque);
    // Whether `quad` covers the whole design area with an opaque picture.
    static bool coversLayer(const TextureQuad& quad, const SdlTextureCache::Texture& texture);
    // Gives a layer whose first draw comes its texture (an opaque one when
    // that draw covers it opaquely) and makes it the target.
    void openPendingLayer(bool opaque);
    // Replays the recorded frame, showing unchanged layers from their kept pictures.
    void replayKeepingLayers(const FrameRecord::Area* area, std::size_t first);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    std::vector<Target> targets_;
    // Layer textures by nesting depth, kept between frames.
    std::vector<LayerTexture> layerPool_;
    // While replaying a retained frame: which layers drew the same as the
    // frame before (by their place), and the count of layers begun so far.
    bool keepLayers_ = false;
    std::vector<bool> sameLayers_;
    std::size_t layerOrdinal_ = 0;
    // The depth of the layer being shown from its kept picture (0: none).
    std::size_t skipDepth_ = 0;
    bool premultipliedBlend_ = true;
    // While drawFrame records a frame the first time: the pictures it asked
    // for that are not loaded yet.
    bool collectingUnloaded_ = false;
    std::vector<std::string> unloaded_;

    DrawPath path_;
    bool frameChanged_ = true;
    std::vector<FrameRecord::Area> changedAreas_;
    bool invalidated_ = true;
    // While a retained frame is being recorded (between beginFrame and endFrame).
    bool recording_ = false;
    bool softwareOutput_ = false;
    bool wholeFrames_ = false;
    bool outputKeepsPicture_ = false;
    Viewport frameViewport_;
    Viewport lastViewport_;
    FrameRecord record_;
    FrameRecord previous_;
    std::vector<Rect> recordClips_;     // output pixels, outside layers
    std::vector<int> recordClipDepth_;  // clips pushed, by layer nesting
    SDL_Texture* canvas_ = nullptr;     // the kept picture, for outputs that do not keep it
    SDL_Texture* scratch_ = nullptr;    // where changed areas are drawn before they are copied in
    SDL_Texture* kept_ = nullptr;       // the picture of the first keptCalls_ calls, the same each frame
    std::size_t keptCalls_ = 0;
    int keptCooldown_ = 0;
    std::size_t quadsDrawn_ = 0;
};

}  // namespace engine
