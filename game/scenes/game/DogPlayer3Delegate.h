#pragma once

class ActionFoodMenu;

// Told by DogPlayer3 when the dog has reached a food and started eating it.
class DogPlayer3Delegate {
  public:
    // Books the meal; the receiver removes the food from the screen.
    virtual void eatAnimationFinishCallBack3(ActionFoodMenu* food) = 0;

  protected:
    // The actor holds a plain, non-owning pointer and never deletes through it.
    ~DogPlayer3Delegate() = default;
};
