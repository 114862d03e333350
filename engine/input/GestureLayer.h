#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// The direction a finger moved in.
enum class SwipeDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

// A layer that turns single touches into swipes and taps. It takes touches one
// by one at priority 0 without swallowing, so menus (which are ahead of it)
// keep theirs. A swipe is a touch that ends within kMaxSwipeSeconds of game
// time having moved at least kMinSwipeFraction of the visible width
// horizontally (or of the visible height vertically) along its main axis; a tap
// is one that ends within kTapSlop of where it began.
class GestureLayer : public Layer {
  public:
    static constexpr float kMinSwipeFraction = 0.1f;
    static constexpr float kMaxSwipeSeconds = 1.0f;
    static constexpr float kTapSlop = 20.0f;

    bool init() override;
    const char* typeName() const override { return "GestureLayer"; }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    // distanceX/distanceY: end minus start, in design units.
    virtual void didSwipe(SwipeDirection direction, float distanceX, float distanceY);
    virtual void didTap(const Vec2& location);

  private:
    int trackedId_ = -1;
    Vec2 start_;
    double startTime_ = 0;
};

}  // namespace engine
