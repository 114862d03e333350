#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// A full-screen node that can take touches and the Back key. With touches
// enabled it registers when it enters the stage and unregisters when it leaves:
// all at once by default, or one by one at its touch priority, swallowing.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
  public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // Registers this layer with the director's touch dispatcher; override to
    // register with another priority or swallowing rule.
    virtual void registerWithTouchDispatcher();

    // With the keypad enabled, keyBackClicked is called while the layer is on the stage.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // One-by-one layers that do not override this claim every touch.
    bool ccTouchBegan(Touch* touch, Event* event) override;

  private:
    void registerTouches();
    void unregisterTouches();
    void reregisterTouches();

    bool touchEnabled_ = false;
    bool touchRegistered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
};

}  // namespace engine
