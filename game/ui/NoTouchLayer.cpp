/*
 * Swallows touches for as long as it is on a screen; the static helpers add, remove and find it by
 * its tag.
 */
#include "game/ui/NoTouchLayer.h"

NoTouchLayer* NoTouchLayer::create() {
    return engine::createNode<NoTouchLayer>();
}

bool NoTouchLayer::init() {
    if (!Layer::init()) return false;
    // Registered with the dispatcher when the layer enters the stage.
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool NoTouchLayer::ccTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// Each call adds another blocker, so pair it with one removeFrom, which takes away a single child.
NoTouchLayer* NoTouchLayer::addTo(engine::Node* screen) {
    if (!screen) return nullptr;
    NoTouchLayer* blocker = create();
    if (blocker) screen->addChild(blocker, kZOrder, kTag);
    return blocker;
}

void NoTouchLayer::removeFrom(engine::Node* screen) {
    if (!screen) return;
    if (engine::Node* blocker = screen->getChildByTag(kTag)) screen->removeChild(blocker, true);
}

NoTouchLayer* NoTouchLayer::findIn(engine::Node* screen) {
    if (!screen) return nullptr;
    // Another kind of node under this tag gives null here, though removeFrom would remove it.
    return dynamic_cast<NoTouchLayer*>(screen->getChildByTag(kTag));
}
