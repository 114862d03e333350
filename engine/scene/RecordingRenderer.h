#pragma once

#include <string>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

// A renderer that draws nothing and writes one line per call, for tests and for
// runs without a screen.
class RecordingRenderer : public Renderer {
  public:
    void drawTexture(const TextureQuad& quad) override;
    void drawSolid(const SolidQuad& quad) override;
    void drawLabel(const LabelDraw& label) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const LayerComposite& composite) override;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<TextureQuad>& textures() const { return textures_; }
    const std::vector<LayerComposite>& composites() const { return composites_; }
    void clear();

  private:
    std::vector<std::string> lines_;
    std::vector<TextureQuad> textures_;
    std::vector<LayerComposite> composites_;
};

}  // namespace engine
