#pragma once

class ActionFoodMenu;

// Told by DogPlayer when the dog has reached a food and started eating it.
class DogPlayerDelegate {
  public:
    // Books the meal; the receiver removes the food from the screen.
    virtual void eatAnimationFinishCallBack(ActionFoodMenu* food) = 0;

  protected:
    // The actor holds a plain, non-owning pointer and never deletes through it.
    ~DogPlayerDelegate() = default;
};
