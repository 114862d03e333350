/*
 * Ties a node's time on the stage to its registration with the director's touch and keypad
 * dispatchers. Settings changed off the stage are only stored, and onEnter acts on them; changes
 * made while running take effect at once.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    return createNode<Layer>();
}

bool Layer::init() {
    // The position names the bottom-left corner even if the anchor is moved later, which then only
    // shifts the pivot for scaling and turning.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2{0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    // Registration precedes Node::onEnter, so this layer registers before the layers among its
    // children do.
    if (touchEnabled_) registerTouches();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // The stored priority is passed on only in one-by-one mode; all at once uses 0.
    if (touchMode_ == TouchMode::AllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, touchPriority_, true);
    }
}

void Layer::registerTouches() {
    // Recorded here rather than in registerWithTouchDispatcher, which
    // subclasses override, so that every registration is undone.
    registerWithTouchDispatcher();
    touchRegistered_ = true;
}

void Layer::unregisterTouches() {
    // onExit calls this unconditionally, so a layer that never registered must pass through
    // unharmed.
    if (!touchRegistered_) return;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) {
        registerTouches();
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregisterTouches();
}

// Mode and priority are handed over at registration, so a change needs a removal and a fresh
// registration.
void Layer::reregisterTouches() {
    if (!touchEnabled_ || !running_) return;
    unregisterTouches();
    registerTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

bool Layer::ccTouchBegan(Touch*, Event*) {
    return true;
}

}  // namespace engine
