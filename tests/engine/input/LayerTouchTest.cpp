#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/GestureLayer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Layers that register with the dispatcher their own way (a gesture layer
// without swallowing, a menu at its handler priority) and the plain one-by-one
// layer: switching touches off, or leaving the stage, must take each of them
// out of the dispatcher, which otherwise keeps it alive and keeps telling it
// about touches.
struct Gestures : GestureLayer {
    int began = 0;
    bool ccTouchBegan(Touch* touch, Event* event) override {
        ++began;
        return GestureLayer::ccTouchBegan(touch, event);
    }
};

struct OneByOne : Layer {
    int began = 0;
    bool ccTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
};

template <class T>
T* makeLayer() {
    auto* layer = new T();
    layer->init();
    layer->autorelease();
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    return layer;
}

class LayerTouchTest : public EngineFixture {};

TEST_F(LayerTouchTest, TouchesOffOrLeavingTheStageUnregisterLayersThatRegisterTheirOwnWay) {
    writePng("button.png", 100, 50);
    int pressed = 0;
    MenuItemImage* item = MenuItemImage::create("button.png", "button.png", [&](Ref*) { ++pressed; });
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(320, 568);
    Gestures* gestures = makeLayer<Gestures>();
    OneByOne* plain = makeLayer<OneByOne>();
    plain->setTouchPriority(10);
    // The menu swallows what begins on its item; the others see the rest.
    const auto count = [&] { return std::vector<int>{pressed, gestures->began, plain->began}; };
    const auto tapOff = [&] { tap(100, 100); };
    const auto tapItem = [&] { tap(320, 568); };

    for (Node* layer : std::vector<Node*>{menu, gestures, plain}) scene_->addChild(layer);
    frames(1);
    tapItem();
    tapOff();
    EXPECT_EQ(count(), (std::vector<int>{1, 1, 1}));

    for (Layer* layer : std::vector<Layer*>{menu, gestures, plain}) layer->setTouchEnabled(false);
    tapItem();
    tapOff();
    EXPECT_EQ(count(), (std::vector<int>{1, 1, 1}));

    for (Layer* layer : std::vector<Layer*>{menu, gestures}) layer->setTouchEnabled(true);
    tapItem();
    tapOff();
    EXPECT_EQ(count(), (std::vector<int>{2, 2, 1}));

    // Off the stage: no touches, and nothing but the test holds them.
    plain->setTouchEnabled(true);
    for (Layer* layer : std::vector<Layer*>{menu, gestures, plain}) {
        layer->retain();
        layer->removeFromParent();
        EXPECT_EQ(layer->getReferenceCount(), 1u) << layer->typeName();
    }
    tapItem();
    tapOff();
    EXPECT_EQ(count(), (std::vector<int>{2, 2, 1}));
    for (Layer* layer : std::vector<Layer*>{menu, gestures, plain}) layer->release();
}

}  // namespace
