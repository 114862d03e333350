#pragma once

#include "game/scenes/game/DogActor.h"
#include "game/scenes/game/DogPlayerDelegate.h"

class ActionFoodMenu;

// The dog actor of slot 0: shows the frames stored for that slot and tells
// a DogPlayerDelegate when it starts eating.
class DogPlayer : public DogActor {
  public:
    // A new actor showing the slot's stored stand frame. Both arguments are
    // accepted for the callers' sake and change nothing.
    static DogPlayer* createDogPlayer(int level, bool stand);
    const char* typeName() const override { return "DogPlayer"; }

    // One walk step; the argument is ignored.
    void walkRandForDogAnimation(int unused);
    // Runs a pause of 4.0 s, then the next walk step.
    void stopDogAnimation();
    // Shows the eat frame, restarts the walk 1.0 s later and at once tells the
    // delegate (eatAnimationFinishCallBack) with the food.
    void eatActionAnimation(ActionFoodMenu* food);
    // The collection-book animation of entry `entry` (the book's button tag):
    // its two frames from the collection data, 0.5 s each, without end.
    void doZukanDogAnimation(int entry);

    // Not owning; may be null.
    void setDelegate(DogPlayerDelegate* delegate) { delegate_ = delegate; }
    DogPlayerDelegate* getDelegate() const { return delegate_; }

    DogPlayer() : DogActor(0) {}

  private:
    DogPlayerDelegate* delegate_ = nullptr;
};
