/*
 * Turns draw calls in design coordinates into SDL triangles. beginFrame starts a stack of targets
 * with the output at the bottom, beginLayer and endLayer push and pop layers on it, and drawing
 * and clipping act on the top entry through its viewport and its own clip list. Calls must run
 * beginFrame, drawing with balanced pushes and pops, then endFrame; until the first beginFrame the
 * stack is empty and drawing calls return at once. Quads, solids and labels go through geometry,
 * while endLayer submits a grid of its own.
 */
#include "engine/platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners come as bottom-left, bottom-right, top-left, top-right, so the two triangles share the
// diagonal from 1 to 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Gives source + destination * (1 - source alpha). The source is not multiplied by its alpha
// again, since a layer's pixels already carry it: half-opaque white stored as 0.5 adds 0.5, where
// plain blending would add 0.25.
SDL_BlendMode premultipliedAlpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10, width 0. geometry relies on this to recognise an empty clip.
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

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts)
    : renderer_(renderer), textures_(renderer, std::move(fonts)) {}

SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* texture : layerPool_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

void SdlRenderer::beginFrame(const Rect& visible) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Replacing the whole stack also drops clips left over from the last frame. The viewport is
    // rebuilt from the current output size, so a resize takes effect with the next frame.
    targets_.assign(
        1, Target{nullptr, Viewport(visible, Size(static_cast<float>(w), static_cast<float>(h))), {}});
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::endFrame() {
    // Layers left open by a drawing fault are closed so the next frame starts on the output.
    if (targets_.size() > 1) {
        targets_.resize(1);
        applyTarget();
    }
    textures_.endFrame();
}

// Brings SDL in line with the top of the stack. It must run after each change of target or clip,
// because SDL knows only the current one.
void SdlRenderer::applyTarget() {
    const Target& target = targets_.back();
    SDL_SetRenderTarget(renderer_, target.texture);
    if (target.clips.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = target.clips.back();
    // The edges are rounded rather than the size, so clips that share an edge meet on the same
    // pixel: 10.4 to 20.6 becomes 10 to 21, width 11, though the width 10.2 alone would round to
    // 10.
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
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
}

void SdlRenderer::drawTexture(const TextureQuad& quad) {
    if (targets_.empty() || quad.opacity == 0) return;
    const SdlTextureCache::Texture texture = textures_.image(quad.texture);
    if (!texture) return;
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    // Source pixels become fractions of the texture: x from 32 to 96 in a texture 128 wide gives
    // 0.25 to 0.75.
    const float x0 = quad.source.getMinX() / tw, y0 = quad.source.getMinY() / th;
    const float x1 = quad.source.getMaxX() / tw, y1 = quad.source.getMaxY() / th;
    std::array<Vec2, 4> uv;
    if (quad.rotated) {
        // The region holds the picture turned a quarter clockwise: the picture's
        // bottom-left corner sits at the region's top-left, its top-left at the top-right.
        uv = {Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y0), Vec2(x1, y1)};
    } else {
        // Texture rows run downward while the corners start at the bottom, so the first two take
        // y1.
        uv = {Vec2(x0, y1), Vec2(x1, y1), Vec2(x0, y0), Vec2(x1, y0)};
    }
    geometry(texture.texture, quad.vertices, uv, Color4B(quad.color, quad.opacity));
}

void SdlRenderer::drawSolid(const SolidQuad& quad) {
    if (targets_.empty() || quad.color.a == 0) return;
    // Without a texture the coordinates have no effect, so zeros will do.
    geometry(nullptr, quad.vertices, {}, quad.color);
}

void SdlRenderer::drawLabel(const LabelDraw& label) {
    if (targets_.empty() || label.opacity == 0) return;
    const SdlTextureCache::Texture texture = textures_.text(label);
    if (!texture) return;
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // Places the text in the label's box, y upward, starting from left and top. Centred text of
    // 120x30 in a 200x50 box gets x = 40 and top = 40, so it covers y 10 to 40. Text wider than
    // the box overhangs both sides when centred: 120 in 100 starts at -10.
    float x = 0;
    if (label.hAlignment == TextHAlignment::Center) x = (label.size.width - w) / 2;
    if (label.hAlignment == TextHAlignment::Right) x = label.size.width - w;
    float top = label.size.height;
    if (label.vAlignment == TextVAlignment::Center) top = (label.size.height + h) / 2;
    if (label.vAlignment == TextVAlignment::Bottom) top = h;
    const AffineTransform& t = label.transform;
    const std::array<Vec2, 4> corners = {t.apply(Vec2(x, top - h)), t.apply(Vec2(x + w, top - h)),
                                         t.apply(Vec2(x, top)), t.apply(Vec2(x + w, top))};
    const std::array<Vec2, 4> uv = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    geometry(texture.texture, corners, uv, Color4B(label.color, label.opacity));
}

void SdlRenderer::pushClip(const Rect& rect) {
    if (targets_.empty()) return;
    Target& target = targets_.back();
    Rect pixels = target.viewport.toFrame(rect);
    const Rect whole(Vec2(), target.viewport.frame());
    // Each entry is already cut by the ones below it, so the top one alone describes the clipping
    // and a pop restores the outer clip. The first is cut to the target's own area.
    pixels = intersect(pixels, target.clips.empty() ? whole : target.clips.back());
    target.clips.push_back(pixels);
    applyTarget();
}

void SdlRenderer::popClip() {
    if (targets_.empty() || targets_.back().clips.empty()) return;
    targets_.back().clips.pop_back();
    applyTarget();
}

// Depth is the stack size before the push, so the outermost layer uses slot 1 and slot 0 stays
// null. Nested layers need separate textures because both are in use; layers that follow each
// other at one depth can share, since endLayer has drawn the first before the next clears it.
SDL_Texture* SdlRenderer::layerTexture(std::size_t depth, int width, int height) {
    if (layerPool_.size() <= depth) layerPool_.resize(depth + 1, nullptr);
    SDL_Texture*& texture = layerPool_[depth];
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w != width || h != height) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture) {
        texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture) return nullptr;
        // What is drawn with blending onto a transparent layer comes out with
        // premultiplied colour; renderers without custom blending (the software
        // one) composite it with plain blending, a touch darker at soft edges.
        if (!premultipliedBlend_ || SDL_SetTextureBlendMode(texture, premultipliedAlpha()) != 0) {
            premultipliedBlend_ = false;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    return texture;
}

void SdlRenderer::beginLayer() {
    if (targets_.empty()) return;
    const Viewport& screen = targets_.front().viewport;
    // The layer has the output's scale, even when nested: scales of 0.5 give 320x568 pixels. The
    // minimum of 1 avoids a zero-sized texture.
    const int w = std::max(1, static_cast<int>(std::lround(kDesignWidth * screen.scaleX())));
    const int h = std::max(1, static_cast<int>(std::lround(kDesignHeight * screen.scaleY())));
    SDL_Texture* texture = layerTexture(targets_.size(), w, h);
    // Without a texture the layer's content is drawn straight onto the target below.
    Target layer{texture ? texture : targets_.back().texture,
                 texture ? Viewport(Rect(0, 0, kDesignWidth, kDesignHeight),
                                    Size(static_cast<float>(w), static_cast<float>(h)))
                         : targets_.back().viewport,
                 {}};
    targets_.push_back(layer);
    applyTarget();
    // A reused texture still holds its previous content, so it is cleared to transparent. The
    // fallback must skip this, or it would wipe what is already drawn below.
    if (texture) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::endLayer(const LayerComposite& composite) {
    if (targets_.size() < 2) return;
    SDL_Texture* texture = targets_.back().texture;
    targets_.pop_back();
    // Equal pointers mean beginLayer fell back to the target below, so the content is already
    // there.
    const bool ownTexture = texture && texture != targets_.back().texture;
    // Comes before the early return, so that later drawing reaches the right target even when
    // nothing is composited.
    applyTarget();
    if (!ownTexture || composite.opacity == 0) return;

    const int cols = std::max(1, composite.cols), rows = std::max(1, composite.rows);
    const std::size_t vertexCount = static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1);
    // A grid of 4x3 cells needs 5 * 4 = 20 vertices; a list of another length is ignored and the
    // regular grid used.
    const bool moved = composite.vertices.size() == vertexCount;
    const std::uint8_t o = composite.opacity;
    // Premultiplied pixels fade only if colour and alpha shrink together; plain blending applies
    // alpha to the colour itself.
    const Color4B color = premultipliedBlend_ ? Color4B(o, o, o, o) : Color4B(255, 255, 255, o);
    const Viewport& viewport = targets_.back().viewport;

    std::vector<SDL_Vertex> vertices;
    vertices.reserve(vertexCount);
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            // Needed even for moved vertices, because the texture coordinates come from it: the
            // picture stretches with the grid.
            const Vec2 regular(kDesignWidth * static_cast<float>(i) / static_cast<float>(cols),
                               kDesignHeight * static_cast<float>(j) / static_cast<float>(rows));
            const Vec2 at =
                (moved ? composite.vertices[static_cast<std::size_t>(j * (cols + 1) + i)] : regular) +
                composite.offset;
            // Whole pixels, so that neighbouring tiles meet without a seam on rasterisers
            // that fill shared edges by their own rounding (the software one does).
            const Vec2 pixel = viewport.toFrame(at);
            vertices.push_back(vertex(Vec2(std::round(pixel.x), std::round(pixel.y)),
                                      Vec2(regular.x / kDesignWidth, 1 - regular.y / kDesignHeight), color));
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(cols * rows) * 6);
    // A visibility list of the wrong length is ignored too, and the whole grid is drawn.
    const bool allVisible = composite.cellVisible.size() != static_cast<std::size_t>(cols * rows);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            if (!allVisible && !composite.cellVisible[static_cast<std::size_t>(j * cols + i)]) continue;
            // Vertices are stored row by row from the bottom, so the upper corners lie cols + 1
            // further on: with cols = 4, cell i = 1, j = 2 has bl 11, br 12, tl 16, tr 17.
            const int bl = j * (cols + 1) + i, br = bl + 1, tl = bl + cols + 1, tr = tl + 1;
            indices.insert(indices.end(), {bl, br, tl, tl, br, tr});
        }
    }
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
