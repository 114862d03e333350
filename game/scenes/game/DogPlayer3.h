#pragma once

#include "game/scenes/game/DogActor.h"
#include "game/scenes/game/DogPlayer3Delegate.h"

class ActionFoodMenu;

// The dog actor of slot 2: shows the frames stored for that slot and tells
// a DogPlayer3Delegate when it starts eating.
class DogPlayer3 : public DogActor {
  public:
    // A new actor showing the slot's stored stand frame. Both arguments are
    // accepted for the callers' sake and change nothing.
    static DogPlayer3* createDogPlayer3(int level, bool stand);
    const char* typeName() const override { return "DogPlayer3"; }

    // One walk step; the argument is ignored.
    void walkRandForDogAnimation3(int unused);
    // Runs a pause of 4.0 s, then the next walk step.
    void stopDogAnimation3();
    // Shows the eat frame, restarts the walk 1.0 s later and at once tells the
    // delegate (eatAnimationFinishCallBack3) with the food.
    void eatActionAnimation3(ActionFoodMenu* food);

    // Not owning; may be null.
    void setDelegate(DogPlayer3Delegate* delegate) { delegate_ = delegate; }
    DogPlayer3Delegate* getDelegate() const { return delegate_; }

    DogPlayer3() : DogActor(2) {}

  private:
    DogPlayer3Delegate* delegate_ = nullptr;
};
