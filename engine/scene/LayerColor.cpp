/*
 * Fills a rectangle with one colour, held in the node's own colour, opacity and content size, so a
 * later change to these shows at the next draw. Without a given size, the window size is read
 * once, at creation or init.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createNode<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    // Alpha 0 keeps the layer undrawn until its opacity is raised.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    // This return also skips coverBands, so a fully transparent layer adds nothing to the bands.
    if (opacity_ == 0) return;
    const float w = contentSize_.width, h = contentSize_.height;
    SolidQuad quad;
    // Corners go bottom row first, each left to right, not around the outline.
    quad.vertices = {transform.apply(Vec2{0, 0}), transform.apply(Vec2{w, 0}), transform.apply(Vec2{0, h}),
                     transform.apply(Vec2{w, h})};
    quad.color = Color4B(color_, opacity_);
    renderer.drawSolid(quad);
    if (coversBands_) Director::getInstance()->coverBands(quad.color);
}

}  // namespace engine
