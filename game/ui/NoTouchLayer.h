#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// A full-screen layer with no content that blocks every touch below it while a
// modal dialog shows. On the stage it takes touches one by one at priority
// -129, one step ahead of the menus' default -128, and claims every touch;
// dialog menus placed above it use -130 or -133 and stay usable. A dialog built
// under the blocker goes away with it.
class NoTouchLayer : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -129;
    // Where the screens keep it.
    static constexpr int kTag = 111;
    static constexpr int kZOrder = 8;

    static NoTouchLayer* create();
    bool init() override;
    const char* typeName() const override { return "NoTouchLayer"; }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Adds a new blocker to `screen` with z-order 8 and tag 111 and returns it.
    static NoTouchLayer* addTo(engine::Node* screen);
    // Removes the child with tag 111 from `screen`, with whatever hangs under
    // it; does nothing when there is none.
    static void removeFrom(engine::Node* screen);
    // The child with tag 111 of `screen` if it is a blocker, or null.
    static NoTouchLayer* findIn(engine::Node* screen);
};
