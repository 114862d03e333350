/*
 * Turns each drawing call into one line of text in a shared log, so the lines keep the order of
 * the calls, and clip and layer calls appear as bracketing lines around what was drawn inside
 * them. Textures and layer composites are also kept whole, because their lines leave out fields
 * such as the source region or the warp grid.
 */
#include "engine/scene/RecordingRenderer.h"

#include <cstdio>

namespace engine {

namespace {
std::string point(const Vec2& p) {
    char buffer[64];
    // One decimal keeps lines short and stable: 12.34 is written as 12.3, so smaller differences
    // do not show.
    std::snprintf(buffer, sizeof buffer, "(%.1f,%.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}
}  // namespace

void RecordingRenderer::drawTexture(const TextureQuad& quad) {
    lines_.push_back("texture " + quad.texture + " " + point(quad.vertices[0]) + " " +
                     point(quad.vertices[3]) + " opacity=" + std::to_string(quad.opacity));
    textures_.push_back(quad);
}

void RecordingRenderer::drawSolid(const SolidQuad& quad) {
    lines_.push_back("solid " + point(quad.vertices[0]) + " " + point(quad.vertices[3]) +
                     " alpha=" + std::to_string(quad.color.a));
}

void RecordingRenderer::drawLabel(const LabelDraw& label) {
    // Applying the transform to the zero vector gives where the label's bottom-left corner lands.
    lines_.push_back("label " + label.text + " " + label.fontFile + " " +
                     point(label.transform.apply(Vec2{})));
}

void RecordingRenderer::pushClip(const Rect& rect) {
    lines_.push_back("clip " + point(rect.origin) + " " + point(Vec2{rect.getMaxX(), rect.getMaxY()}));
}

void RecordingRenderer::popClip() {
    lines_.push_back("unclip");
}

void RecordingRenderer::beginLayer() {
    lines_.push_back("layer");
}

void RecordingRenderer::endLayer(const LayerComposite& composite) {
    lines_.push_back("composite opacity=" + std::to_string(composite.opacity) +
                     " offset=" + point(composite.offset));
    composites_.push_back(composite);
}

void RecordingRenderer::clear() {
    lines_.clear();
    textures_.clear();
    composites_.clear();
}

}  // namespace engine
