#pragma once

#include <set>
#include <string>

#include "engine/scene/Renderer.h"

namespace engine {

class Director;

// Tells which pictures on their way (ExpectedFiles) a frame of the stage
// would draw, without drawing it: a frontend holds such a frame back, so that
// a screen never shows with blank sprites.
class LateImageProbe : public Renderer {
  public:
    // The pictures of `director`'s running scene (and backdrop) still on their way.
    static std::set<std::string> scan(Director& director);

    void drawTexture(const TextureQuad& quad) override;
    void drawSolid(const SolidQuad&) override {}
    void drawLabel(const LabelDraw&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void beginLayer() override {}
    void endLayer(const LayerComposite&) override {}

    const std::set<std::string>& late() const { return late_; }

  private:
    std::set<std::string> late_;
};

}  // namespace engine
