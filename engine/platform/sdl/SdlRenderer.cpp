#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/director/Director.h"

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

SDL_BlendMode premultipliedAlpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

SDL_Vertex vertex(const Vec2& position, const Vec2& uv, Color4B color) {
    SDL_Vertex v;
    v.position = SDL_FPoint{position.x, position.y};
    v.color = SDL_Color{color.r, color.g, color.b, color.a};
    v.tex_coord = SDL_FPoint{uv.x, uv.y};
    return v;
}

// Where a label's texture of w x h lands, in the order of TextureQuad's corners.
std::array<Vec2, 4> labelCorners(const LabelDraw& label, float w, float h) {
    float x = 0;
    if (label.hAlignment == TextHAlignment::Center) x = (label.size.width - w) / 2;
    if (label.hAlignment == TextHAlignment::Right) x = label.size.width - w;
    float top = label.size.height;
    if (label.vAlignment == TextVAlignment::Center) top = (label.size.height + h) / 2;
    if (label.vAlignment == TextVAlignment::Bottom) top = h;
    const AffineTransform& t = label.transform;
    return {t.apply(Vec2(x, top - h)), t.apply(Vec2(x + w, top - h)), t.apply(Vec2(x, top)),
            t.apply(Vec2(x + w, top))};
}

// A clip rectangle in output pixels as applyTarget rounds it.
FrameRecord::Area roundedArea(const Rect& clip) {
    return {static_cast<int>(std::lround(clip.getMinX())), static_cast<int>(std::lround(clip.getMinY())),
            static_cast<int>(std::lround(clip.getMaxX())), static_cast<int>(std::lround(clip.getMaxY()))};
}

bool sameViewport(const Viewport& a, const Viewport& b) {
    return a.design() == b.design() && a.frame() == b.frame();
}

// Redrawing a few rectangles that cover most of the output costs more than
// drawing it whole.
constexpr double kWholeFrameShare = 0.6;

// Frames between two pictures of the unchanged calls.
constexpr int kKeptCooldownFrames = 30;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts)
    : renderer_(renderer), textures_(renderer, std::move(fonts)), path_(defaultDrawPath()) {
    SDL_RendererInfo info;
    softwareOutput_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (LayerTexture& layer : layerPool_) {
        if (layer.clear) SDL_DestroyTexture(layer.clear);
        if (layer.opaque) SDL_DestroyTexture(layer.opaque);
    }
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (kept_) SDL_DestroyTexture(kept_);
}

SdlRenderer::DrawPath SdlRenderer::defaultDrawPath() {
    const char* path = std::getenv("WANKO_DRAW_PATH");
    return path && std::strcmp(path, "immediate") == 0 ? DrawPath::Immediate : DrawPath::Retained;
}

void SdlRenderer::setDrawPath(DrawPath path) {
    if (path == path_) return;
    path_ = path;
    previous_.clear();
    invalidated_ = true;
}

void SdlRenderer::beginFrame(const Rect& visible) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    frameViewport_ = Viewport(visible, Size(static_cast<float>(w), static_cast<float>(h)));
    if (path_ == DrawPath::Retained) {
        // The calls are kept until endFrame, which draws what changed.
        targets_.assign(1, Target{nullptr, frameViewport_, {}});
        record_.clear();
        recordClips_.clear();
        recordClipDepth_.assign(1, 0);
        recording_ = true;
        return;
    }
    frameChanged_ = true;
    changedAreas_.assign(1, {0, 0, w, h});
    layerOrdinal_ = 0;
    targets_.assign(1, Target{nullptr, frameViewport_, {}});
    SDL_RenderSetClipRect(renderer_, nullptr);
    fillBlack(nullptr);
}

void SdlRenderer::endFrame() {
    if (recording_) {
        recording_ = false;
        drawChanges();
    }
    closeLayers();
    textures_.endFrame();
}

SDL_Texture* SdlRenderer::targetTexture(SDL_Texture*& slot, int width, int height) {
    if (slot) {
        int w = 0, h = 0;
        SDL_QueryTexture(slot, nullptr, nullptr, &w, &h);
        if (w == width && h == height) return slot;
        SDL_DestroyTexture(slot);
    }
    slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (slot) {
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(slot, SDL_ScaleModeNearest);
    }
    // What a new canvas holds is undefined.
    if (&slot == &canvas_) invalidated_ = true;
    return slot;
}

void SdlRenderer::fillBlack(const SDL_Rect* rect) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (rect) {
        SDL_RenderFillRect(renderer_, rect);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::closeLayers() {
    // Layers left open by a drawing fault are closed so that drawing goes on at the bottom.
    if (targets_.size() > 1) {
        targets_.resize(1);
        applyTarget();
    }
}

std::size_t SdlRenderer::keptStart(int width, int height, bool wholeFrame) {
    const std::size_t same = record_.sameStart(previous_);
    if (keptCalls_ > same) keptCalls_ = 0;
    // A picture of the start costs drawing it over the whole output, which a
    // frame that changed in a few places would not have done: such frames keep
    // one again only after a while, so that a start that changes every frame
    // does not cost a picture every frame. A frame drawn whole (a transition,
    // a fade) draws that start anyway and pays only a copy more: it keeps the
    // picture at once, and the frames after it do not draw the start again.
    if (keptCalls_ == 0 && same > 0 && (keptCooldown_ == 0 || wholeFrame)) {
        SDL_Texture* kept = targetTexture(kept_, width, height);
        if (!kept) return 0;
        targets_.assign(1, Target{kept, frameViewport_, {}});
        applyTarget();
        fillBlack(nullptr);
        record_.replay(*this, nullptr, 0, same);
        closeLayers();
        keptCalls_ = same;
        keptCooldown_ = kKeptCooldownFrames;
    }
    return keptCalls_;
}

void SdlRenderer::drawChanges() {
    const int w = static_cast<int>(frameViewport_.frame().width),
              h = static_cast<int>(frameViewport_.frame().height);
    if (invalidated_) {
        // Layer pictures kept from earlier frames may be gone with the output's.
        for (LayerTexture& layer : layerPool_) layer.owner = kNoOwner;
    }
    // An output that keeps its picture (a surface, a page's canvas that
    // preserves its drawing buffer) is drawn on where it changed. A window's
    // back buffer is undefined after a present. A changed frame
    // is drawn whole onto it where whole frames are asked for (in the page:
    // drawing straight onto the output switches no render target, and on
    // WebGL each switch waits for the GPU), for a frame with layers (the
    // frames around it are drawn whole anyway; its layers whose content
    // stayed the same are shown from the pictures they kept), or when no
    // canvas can be made. Otherwise the changes are drawn on a canvas texture
    // that keeps the picture, copied onto the output.
    const bool outputKeeps = softwareOutput_ || outputKeepsPicture_;
    SDL_Texture* target = nullptr;
    if (!outputKeeps && !wholeFrames_ && !record_.hasLayers()) target = targetTexture(canvas_, w, h);
    if (!outputKeeps && !target) {
        const bool changed = invalidated_ || !sameViewport(frameViewport_, lastViewport_) ||
                             record_.hasLayers() || previous_.hasLayers() ||
                             !record_.changes(previous_).empty();
        invalidated_ = false;
        lastViewport_ = frameViewport_;
        frameChanged_ = changed;
        changedAreas_.clear();
        if (changed) changedAreas_.push_back({0, 0, w, h});
        if (changed) {
            targets_.assign(1, Target{nullptr, frameViewport_, {}});
            applyTarget();
            fillBlack(nullptr);
            replayKeepingLayers(nullptr, 0);
            closeLayers();
        }
        std::swap(previous_, record_);
        return;
    }
    const FrameRecord::Area whole{0, 0, w, h};
    const bool lost = invalidated_ || !sameViewport(frameViewport_, lastViewport_);
    const bool redrawAll = lost || record_.hasLayers() || previous_.hasLayers();
    std::vector<FrameRecord::Area> areas;
    if (redrawAll) {
        areas.push_back(whole);
    } else {
        long long changed = 0;
        for (const FrameRecord::Area& area : record_.changes(previous_)) {
            const FrameRecord::Area inside = area.intersect(whole);
            if (inside.empty()) continue;
            areas.push_back(inside);
            changed += inside.pixels();
        }
        if (static_cast<double>(changed) > kWholeFrameShare * static_cast<double>(whole.pixels())) {
            areas.assign(1, whole);
        }
    }
    invalidated_ = false;
    lastViewport_ = frameViewport_;
    frameChanged_ = !areas.empty();
    changedAreas_ = areas;
    // The software renderer clips scaled copies by moving their source to
    // whole pixels, which shifts what they sample; a sprite drawn at another
    // size than its picture is scaled at any output scale. So a changed area
    // is drawn unclipped onto a scratch texture and copied out, starting from
    // the kept picture of the calls that stayed the same.
    const bool drawApart = softwareOutput_;
    // A frame drawn whole (one with layers: a transition, a fade) starts
    // from that kept picture too.
    std::size_t first = 0;
    if (lost || !drawApart) {
        keptCalls_ = 0;
    } else {
        first = keptStart(w, h, areas.size() == 1 && areas.front() == whole);
    }
    if (keptCooldown_ > 0) --keptCooldown_;
    for (const FrameRecord::Area& area : areas) {
        const bool all = area == whole;
        SDL_Texture* scratch = !all && drawApart ? targetTexture(scratch_, w, h) : nullptr;
        std::vector<Rect> clips;
        if (!all && !scratch) {
            clips.emplace_back(static_cast<float>(area.x0), static_cast<float>(area.y0),
                               static_cast<float>(area.x1 - area.x0), static_cast<float>(area.y1 - area.y0));
        }
        targets_.assign(1, Target{scratch ? scratch : target, frameViewport_, std::move(clips)});
        applyTarget();
        const SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
        const bool fromKept = (scratch || all) && first > 0;
        if (fromKept) {
            SDL_RenderCopy(renderer_, kept_, &rect, &rect);
        } else {
            fillBlack(&rect);
        }
        replayKeepingLayers(all ? nullptr : &area, fromKept ? first : 0);
        closeLayers();
        if (scratch) {
            SDL_SetRenderTarget(renderer_, target);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, scratch, &rect, &rect);
        }
    }
    std::swap(previous_, record_);
    if (target && frameChanged_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target, nullptr, nullptr);
    }
    targets_.assign(1, Target{nullptr, frameViewport_, {}});
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::replayKeepingLayers(const FrameRecord::Area* area, std::size_t first) {
    if (record_.hasLayers()) sameLayers_ = record_.sameLayers(previous_);
    keepLayers_ = true;
    layerOrdinal_ = 0;
    record_.replay(*this, area, first);
    keepLayers_ = false;
    sameLayers_.clear();
}

bool SdlRenderer::drawFrame(Director& director, const Rect& visible) {
    beginFrame(visible);
    if (!recording_) {
        director.drawScene(*this);
        endFrame();
        return frameChanged_;
    }
    // The calls are recorded first without the pictures that are not loaded
    // yet. Where there are such (a new screen, the first frame), they are
    // loaded together, their decoding spread over a few threads, and the
    // frame is recorded again with them.
    collectingUnloaded_ = true;
    unloaded_.clear();
    director.drawScene(*this);
    collectingUnloaded_ = false;
    if (!unloaded_.empty()) {
        textures_.preload(unloaded_);
        unloaded_.clear();
        beginFrame(visible);
        director.drawScene(*this);
    }
    endFrame();
    return frameChanged_;
}

FrameRecord::Area SdlRenderer::recordClip() const {
    const FrameRecord::Area whole{0, 0, static_cast<int>(frameViewport_.frame().width),
                                  static_cast<int>(frameViewport_.frame().height)};
    if (recordClipDepth_.size() > 1 || recordClips_.empty()) return whole;
    return roundedArea(recordClips_.back()).intersect(whole);
}

FrameRecord::Area SdlRenderer::touched(const std::array<Vec2, 4>& corners) const {
    const FrameRecord::Area clip = recordClip();
    if (recordClipDepth_.size() > 1) return clip;  // a frame with layers is drawn whole
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p = frameViewport_.toFrame(corners[i]);
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    // A pixel of margin for the rasterisers' rounding at the edges.
    const FrameRecord::Area bounds{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                                   static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
    return bounds.intersect(clip);
}

void SdlRenderer::applyTarget() {
    const Target& target = targets_.back();
    SDL_SetRenderTarget(renderer_, target.texture);
    if (target.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = target.clips.back();
    const int x0 = static_cast<int>(std::lround(clip.getMinX())),
              y0 = static_cast<int>(std::lround(clip.getMinY()));
    const int x1 = static_cast<int>(std::lround(clip.getMaxX())),
              y1 = static_cast<int>(std::lround(clip.getMaxY()));
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::geometry(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                           const std::array<Vec2, 4>& uv, Color4B color) {
    const Target& target = targets_.back();
    if (!target.clips.empty() &&
        (target.clips.back().size.width < 0.5f || target.clips.back().size.height < 0.5f)) {
        return;  // clipped away entirely
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = vertex(target.viewport.toFrame(corners[i]), uv[i], color);
    if (target.layer != kNoLayer && !layerPool_[target.layer].holdsOpaque) {
        // What the layer holds grows by the pixels this draw can touch.
        float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
        for (const SDL_Vertex& v : vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        LayerTexture& layer = layerPool_[target.layer];
        FrameRecord::Area touched{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                                  static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
        if (!target.clips.empty()) touched = touched.intersect(roundedArea(target.clips.back()));
        layer.drawn = layer.drawn.unite(touched.intersect({0, 0, layer.width, layer.height}));
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
    ++quadsDrawn_;
}

void SdlRenderer::drawTexture(const TextureQuad& quad) {
    if (targets_.empty() || quad.opacity == 0 || skipDepth_) return;
    if (collectingUnloaded_ && textures_.wouldLoad(quad.texture)) {
        unloaded_.push_back(quad.texture);
        return;
    }
    const SdlTextureCache::Texture texture = textures_.image(quad.texture);
    if (!texture) return;
    if (recording_) {
        record_.addTexture(quad, touched(quad.vertices), recordClip());
        return;
    }
    openPendingLayer(coversLayer(quad, texture));
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const float x0 = quad.source.getMinX() / tw, y0 = quad.source.getMinY() / th;
    const float x1 = quad.source.getMaxX() / tw, y1 = quad.source.getMaxY() / th;
    std::array<Vec2, 4> uv;
    if (quad.rotated) {
        // The region holds the picture turned a quarter clockwise: the picture's
        // bottom-left corner sits at the region's top-left, its top-left at the top-right.
        uv = {Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y0), Vec2(x1, y1)};
    } else {
        uv = {Vec2(x0, y1), Vec2(x1, y1), Vec2(x0, y0), Vec2(x1, y0)};
    }
    // An opaque picture at full opacity comes out the same copied as blended.
    SDL_SetTextureBlendMode(texture.texture,
                            texture.opaque && quad.opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    geometry(texture.texture, quad.vertices, uv, Color4B(quad.color, quad.opacity));
}

void SdlRenderer::drawSolid(const SolidQuad& quad) {
    if (targets_.empty() || quad.color.a == 0 || skipDepth_) return;
    if (recording_) {
        record_.addSolid(quad, touched(quad.vertices), recordClip());
        return;
    }
    openPendingLayer(false);
    geometry(nullptr, quad.vertices, {}, quad.color);
}

void SdlRenderer::drawLabel(const LabelDraw& label) {
    if (targets_.empty() || label.opacity == 0 || skipDepth_) return;
    const SdlTextureCache::Texture texture = textures_.text(label);
    if (!texture) return;
    const std::array<Vec2, 4> corners =
        labelCorners(label, static_cast<float>(texture.width), static_cast<float>(texture.height));
    if (recording_) {
        record_.addLabel(label, touched(corners), recordClip());
        return;
    }
    openPendingLayer(false);
    const std::array<Vec2, 4> uv = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    geometry(texture.texture, corners, uv, Color4B(label.color, label.opacity));
}

void SdlRenderer::pushClip(const Rect& rect) {
    // Inside a layer shown from its kept picture nothing is drawn, clips neither.
    if (targets_.empty() || skipDepth_) return;
    if (recording_) {
        record_.addPushClip(rect);
        ++recordClipDepth_.back();
        if (recordClipDepth_.size() > 1) return;
        const Rect pixels = frameViewport_.toFrame(rect);
        recordClips_.push_back(intersect(
            pixels, recordClips_.empty() ? Rect(Vec2(), frameViewport_.frame()) : recordClips_.back()));
        return;
    }
    openPendingLayer(false);
    Target& target = targets_.back();
    Rect pixels = target.viewport.toFrame(rect);
    const Rect whole(Vec2(), target.viewport.frame());
    pixels = intersect(pixels, target.clips.empty() ? whole : target.clips.back());
    target.clips.push_back(pixels);
    applyTarget();
}

void SdlRenderer::popClip() {
    if (recording_) {
        // A pop with nothing to pop is left out: replayed, it would take away
        // the clip to the changed area.
        if (recordClipDepth_.back() == 0) return;
        record_.addPopClip();
        --recordClipDepth_.back();
        if (recordClipDepth_.size() == 1) recordClips_.pop_back();
        return;
    }
    if (targets_.empty() || skipDepth_ || targets_.back().clips.empty()) return;
    targets_.back().clips.pop_back();
    applyTarget();
}

SDL_Texture* SdlRenderer::layerTexture(LayerTexture& layer, bool opaque) {
    SDL_Texture*& slot = opaque ? layer.opaque : layer.clear;
    if (slot) return slot;
    slot = SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                             SDL_TEXTUREACCESS_TARGET, layer.width, layer.height);
    if (!slot) return nullptr;
    // What a new texture holds is undefined: all of it is cleared before use.
    if (!opaque) layer.drawn = {0, 0, layer.width, layer.height};
    // What is drawn with blending onto a transparent layer comes out with
    // premultiplied colour; renderers without custom blending (the software
    // one) composite it with plain blending, a touch darker at soft edges.
    if (!premultipliedBlend_ || SDL_SetTextureBlendMode(slot, premultipliedAlpha()) != 0) {
        premultipliedBlend_ = false;
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    }
    return slot;
}

bool SdlRenderer::coversLayer(const TextureQuad& quad, const SdlTextureCache::Texture& texture) {
    if (!texture.opaque || quad.opacity != 255) return false;
    const std::array<Vec2, 4>& v = quad.vertices;
    if (v[0].x != v[2].x || v[1].x != v[3].x || v[0].y != v[1].y || v[2].y != v[3].y) return false;
    return std::min(v[0].x, v[1].x) <= 0 && std::max(v[0].x, v[1].x) >= Director::kDesignWidth &&
           std::min(v[0].y, v[2].y) <= 0 && std::max(v[0].y, v[2].y) >= Director::kDesignHeight;
}

void SdlRenderer::openPendingLayer(bool opaque) {
    Target& target = targets_.back();
    if (!target.pending) return;
    LayerTexture& layer = layerPool_[target.layer];
    SDL_Texture* texture = layerTexture(layer, opaque);
    if (!texture && opaque) {
        opaque = false;
        texture = layerTexture(layer, false);
    }
    if (!texture) {
        // Without a texture the layer's content is drawn straight onto the target below.
        layer.owner = kNoOwner;
        target = targets_[targets_.size() - 2];
        applyTarget();
        return;
    }
    target.texture = texture;
    target.pending = false;
    layer.holdsOpaque = opaque;
    layer.owner = keepLayers_ ? target.ordinal : kNoOwner;
    applyTarget();
    // An opaque layer is covered whole by its first draw. On the other, only
    // what earlier draws touched needs clearing; the rest is still transparent.
    if (opaque || layer.drawn.empty()) return;
    const SDL_Rect rect{layer.drawn.x0, layer.drawn.y0, layer.drawn.x1 - layer.drawn.x0,
                        layer.drawn.y1 - layer.drawn.y0};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    layer.drawn = {};
}

void SdlRenderer::beginLayer() {
    if (targets_.empty()) return;
    if (recording_) {
        record_.addBeginLayer();
        recordClipDepth_.push_back(0);
        return;
    }
    const std::size_t ordinal = layerOrdinal_++;
    if (skipDepth_) {
        // Nested in a layer that shows its kept picture: nothing to draw.
        targets_.push_back(targets_.back());
        return;
    }
    // A nested layer is drawn into this one.
    openPendingLayer(false);
    // The design area in whole output pixels, so that the layer goes back pixel for pixel.
    const Viewport& screen = targets_.front().viewport;
    const Vec2 bottomLeft = screen.toFrame(Vec2(0, 0)),
               topRight = screen.toFrame(Vec2(Director::kDesignWidth, Director::kDesignHeight));
    const int w = std::max(1, static_cast<int>(std::lround(topRight.x) - std::lround(bottomLeft.x)));
    const int h = std::max(1, static_cast<int>(std::lround(bottomLeft.y) - std::lround(topRight.y)));
    const std::size_t depth = targets_.size();
    if (layerPool_.size() <= depth) layerPool_.resize(depth + 1);
    LayerTexture& layer = layerPool_[depth];
    if (layer.width != w || layer.height != h) {
        if (layer.clear) SDL_DestroyTexture(layer.clear);
        if (layer.opaque) SDL_DestroyTexture(layer.opaque);
        layer = LayerTexture{};
        layer.width = w;
        layer.height = h;
    }
    const Viewport viewport(Rect(0, 0, Director::kDesignWidth, Director::kDesignHeight),
                            Size(static_cast<float>(w), static_cast<float>(h)));
    // The same content as the layer that drew this picture in the frame
    // before: the picture is shown again without drawing (nor switching to) it.
    if (keepLayers_ && ordinal < sameLayers_.size() && sameLayers_[ordinal] && layer.owner == ordinal) {
        targets_.push_back(Target{layer.picture(), viewport, {}, depth, false, ordinal});
        skipDepth_ = targets_.size();
        return;
    }
    // Which texture it draws on is chosen by its first draw: one that covers
    // the layer with an opaque picture makes it an opaque layer, whose
    // drawing and compositing the software renderer does far faster.
    targets_.push_back(Target{nullptr, viewport, {}, depth, true, ordinal});
}

void SdlRenderer::endLayer(const LayerComposite& composite) {
    if (recording_) {
        if (recordClipDepth_.size() < 2) return;
        record_.addEndLayer(composite);
        recordClipDepth_.pop_back();
        return;
    }
    if (targets_.size() < 2) return;
    if (skipDepth_ && targets_.size() > skipDepth_) {
        targets_.pop_back();
        return;
    }
    if (skipDepth_ == targets_.size()) skipDepth_ = 0;
    const Target layerTarget = targets_.back();
    targets_.pop_back();
    if (layerTarget.pending) {
        // Nothing was drawn into it: nothing to show, no picture kept.
        layerPool_[layerTarget.layer].owner = kNoOwner;
        return;
    }
    applyTarget();
    if (layerTarget.layer == kNoLayer || layerTarget.texture == targets_.back().texture) return;

    if (composite.opacity == 0) return;
    const LayerTexture& layer = layerPool_[layerTarget.layer];
    SDL_Texture* const picture = layer.picture();
    const FrameRecord::Area whole{0, 0, layer.width, layer.height};
    const FrameRecord::Area shown = layer.holdsOpaque ? whole : layer.drawn;
    if (shown.empty()) return;  // nothing was drawn into it

    const int cols = std::max(1, composite.cols), rows = std::max(1, composite.rows);
    const std::size_t vertexCount = static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1);
    const bool moved = composite.vertices.size() == vertexCount;
    const std::uint8_t o = composite.opacity;
    const Viewport& viewport = targets_.back().viewport;
    const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    const bool allVisible = composite.cellVisible.size() != cells;
    // The layer's pixel under a regular grid vertex, and where that vertex lands in whole output pixels
    // (so that neighbouring tiles meet without a seam on rasterisers that fill shared edges by their own
    // rounding, as the software one does).
    const auto regular = [&](int i, int j) {
        return Vec2(Director::kDesignWidth * static_cast<float>(i) / static_cast<float>(cols),
                    Director::kDesignHeight * static_cast<float>(j) / static_cast<float>(rows));
    };
    const auto landing = [&](int i, int j) {
        const Vec2 at =
            (moved ? composite.vertices[static_cast<std::size_t>(j) * static_cast<std::size_t>(cols + 1) +
                                        static_cast<std::size_t>(i)]
                   : regular(i, j)) +
            composite.offset;
        const Vec2 pixel = viewport.toFrame(at);
        return Vec2(std::round(pixel.x), std::round(pixel.y));
    };
    // The layer's pixel under a regular vertex: where the vertex lands unmoved, from the layer's corner.
    const Vec2 corner = [&] {
        const Vec2 p = viewport.toFrame(Vec2(0, Director::kDesignHeight));
        return Vec2(std::round(p.x), std::round(p.y));
    }();
    const auto texel = [&](int i, int j) {
        const Vec2 p = viewport.toFrame(regular(i, j));
        return Vec2(std::clamp(std::round(p.x) - corner.x, 0.0f, static_cast<float>(layer.width)),
                    std::clamp(std::round(p.y) - corner.y, 0.0f, static_cast<float>(layer.height)));
    };
    // A cell shows something only where the layer was drawn on.
    const auto shows = [&](int i, int j) {
        if (!allVisible &&
            !composite.cellVisible[static_cast<std::size_t>(j) * static_cast<std::size_t>(cols) +
                                   static_cast<std::size_t>(i)])
            return false;
        const Vec2 a = texel(i, j), b = texel(i + 1, j + 1);
        const FrameRecord::Area cell{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(b.y)),
                                     static_cast<int>(std::ceil(b.x)), static_cast<int>(std::ceil(a.y))};
        return cell.meets(shown);
    };

    if (!moved) {
        // The cells keep their shape: each is a copy with the layer's opacity.
        if (premultipliedBlend_) SDL_SetTextureColorMod(picture, o, o, o);
        SDL_SetTextureAlphaMod(picture, o);
        // An opaque layer at full opacity is a plain copy.
        const bool copy = layer.holdsOpaque && o == 255;
        if (copy) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                if (!shows(i, j)) continue;
                const Vec2 s0 = texel(i, j + 1), s1 = texel(i + 1, j);  // top-left, bottom-right
                const Vec2 d0 = landing(i, j + 1), d1 = landing(i + 1, j);
                SDL_Rect src{static_cast<int>(std::lround(s0.x)), static_cast<int>(std::lround(s0.y)), 0, 0};
                src.w = static_cast<int>(std::lround(s1.x)) - src.x;
                src.h = static_cast<int>(std::lround(s1.y)) - src.y;
                SDL_Rect dst{static_cast<int>(d0.x), static_cast<int>(d0.y), static_cast<int>(d1.x - d0.x),
                             static_cast<int>(d1.y - d0.y)};
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
                if (src.w == dst.w && src.h == dst.h) {
                    // Pixel for pixel: only the part that was drawn on.
                    const SDL_Rect drawn{shown.x0, shown.y0, shown.x1 - shown.x0, shown.y1 - shown.y0};
                    SDL_Rect part;
                    if (!SDL_IntersectRect(&src, &drawn, &part)) continue;
                    dst = SDL_Rect{dst.x + part.x - src.x, dst.y + part.y - src.y, part.w, part.h};
                    src = part;
                }
                SDL_RenderCopy(renderer_, picture, &src, &dst);
            }
        }
        SDL_SetTextureColorMod(picture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture, 255);
        if (copy && (!premultipliedBlend_ || SDL_SetTextureBlendMode(picture, premultipliedAlpha()) != 0))
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        return;
    }

    // A warped grid: triangles, only for the cells that show something.
    const Color4B color = premultipliedBlend_ ? Color4B(o, o, o, o) : Color4B(255, 255, 255, o);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(vertexCount);
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const Vec2 r = regular(i, j);
            vertices.push_back(vertex(
                landing(i, j), Vec2(r.x / Director::kDesignWidth, 1 - r.y / Director::kDesignHeight), color));
        }
    }
    std::vector<int> indices;
    indices.reserve(cells * 6);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            if (!shows(i, j)) continue;
            const int bl = j * (cols + 1) + i, br = bl + 1, tl = bl + cols + 1, tr = tl + 1;
            indices.insert(indices.end(), {bl, br, tl, tl, br, tr});
        }
    }
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer_, picture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
