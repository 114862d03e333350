#pragma once

// Told by a thrown food when its throw animation has ended.
class ActionFoodDelegate {
  public:
    virtual void didFinishFoodAnimationCall() = 0;

  protected:
    // The food holds a plain, non-owning pointer and never deletes through it.
    ~ActionFoodDelegate() = default;
};
