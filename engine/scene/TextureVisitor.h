#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Renderer.h"

namespace engine {

// A renderer that draws nothing and hands each picture quad of a frame to a
// function: a frame drawn through it tells which pictures it would draw,
// and in what order, without drawing them.
class TextureVisitor : public Renderer {
  public:
    explicit TextureVisitor(std::function<void(const TextureQuad&)> visit) : visit_(std::move(visit)) {}

    void drawTexture(const TextureQuad& quad) override { visit_(quad); }
    void drawSolid(const SolidQuad&) override {}
    void drawLabel(const LabelDraw&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void beginLayer() override {}
    void endLayer(const LayerComposite&) override {}

  private:
    std::function<void(const TextureQuad&)> visit_;
};

}  // namespace engine
