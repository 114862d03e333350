#pragma once

#include "game/scenes/game/DogActor.h"
#include "game/scenes/game/DogPlayer2Delegate.h"

class ActionFoodMenu;

// The dog actor of slot 1: shows the frames stored for that slot and tells
// a DogPlayer2Delegate when it starts eating.
class DogPlayer2 : public DogActor {
  public:
    // A new actor showing the slot's stored stand frame. Both arguments are
    // accepted for the callers' sake and change nothing.
    static DogPlayer2* createDogPlayer2(int level, bool stand);
    const char* typeName() const override { return "DogPlayer2"; }

    // One walk step; the argument is ignored.
    void walkRandForDogAnimation2(int unused);
    // Runs a pause of 4.0 s, then the next walk step.
    void stopDogAnimation2();
    // Shows the eat frame, restarts the walk 1.0 s later and at once tells the
    // delegate (eatAnimationFinishCallBack2) with the food.
    void eatActionAnimation2(ActionFoodMenu* food);

    // Not owning; may be null.
    void setDelegate(DogPlayer2Delegate* delegate) { delegate_ = delegate; }
    DogPlayer2Delegate* getDelegate() const { return delegate_; }

    DogPlayer2() : DogActor(1) {}

  private:
    DogPlayer2Delegate* delegate_ = nullptr;
};
