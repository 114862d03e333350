#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; covers the design area unless sized.
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // A dimming layer of a dialog: where the frame shows bands beyond the
    // design area, its colour also covers them (Director::drawScene), so
    // that the whole window dims. Off by default.
    void setCoversBands(bool covers) { coversBands_ = covers; }
    bool coversBands() const { return coversBands_; }

  private:
    bool coversBands_ = false;
};

}  // namespace engine
