/*
 * Builds a coloured layer with a centred caption for the screens derived from it. A derived init
 * passes its colour and text to initWithCaption and must give up when that returns false.
 */
#include "game/app/StandInScreen.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr float kCaptionSize = 40;
constexpr float kCaptionWidth = 560;

}  // namespace

bool StandInScreen::initWithCaption(const engine::Color4B& color, const std::string& caption) {
    if (!Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    addChild(engine::LayerColor::create(color), 0);
    engine::Label* label = engine::Label::create(caption, "nukamiso", kCaptionSize,
                                                 engine::Size(kCaptionWidth, 0),
                                                 engine::TextHAlignment::Center);
    label->setColor(engine::Color3B(60, 40, 20));
    // The visible area may start off zero, so its origin is added: origin 2 and width 636 give x =
    // 2 + 318 = 320.
    label->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    addChild(label, 1);
    return true;
}
