#pragma once

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/scenes/game/ActionFoodDelegate.h"

// A food thrown onto the game screen: it spins up, falls and bounces to a
// random spot (2.8 s in all), then tells its delegate that it has landed. The
// game screen adds it with its food code as the tag.
class ActionFoodMenu : public engine::Sprite {
  public:
    static constexpr float kThrowSeconds = 2.8f;

    // A new food showing `frame`, placed at (visible width × 0.5, visible
    // height × 0.5 − 200) without the visible origin. The food code is
    // accepted and not used.
    static ActionFoodMenu* createFood(engine::SpriteFrame* frame, int foodCode);
    const char* typeName() const override { return "ActionFoodMenu"; }

    // The throw starts when the food enters the stage.
    void onEnter() override;
    // The throw animation. Clears the store's isFeedingIdle flag and draws
    // six numbers from lrand48 at most: r1, r2 (the spins), r3, r4 (the
    // landing spot) and one more for each of x and y that falls short.
    void doFoodAnimation();
    // Tells the delegate, when set, that the throw has ended.
    void responsToSelector();

    // Not owning; may be null.
    void setDelegate(ActionFoodDelegate* delegate) { delegate_ = delegate; }
    ActionFoodDelegate* getDelegate() const { return delegate_; }

  private:
    ActionFoodDelegate* delegate_ = nullptr;
};
