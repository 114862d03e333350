#pragma once

// What the action menu and food tray ask of the game screen. Operations are
// in the order the screen's vtable expects them.
class ActionChangeDelegate {
  public:
    // Throws one portion of the food with this food code to the dog on show.
    virtual void giveFoodRandAnimation(int foodCode) = 0;
    // The gold gym ticket was used: empty the satiety of the dog on show.
    virtual void presentGimTicketUpdateProgress() = 0;
    // Shows the previous (0) or next (1) owned dog.
    virtual void doChangeIsScreenDogrun(int direction) = 0;
    // Opens another screen: 1 mini game, 2 shop, 3 collection book, 4 settings.
    virtual void doSceneChange(int index) = 0;
    // The video offer has been watched: its reward.
    virtual void doKestranoBannerWithMovieForUpdateProgress() = 0;

  protected:
    // Callers hold a plain, non-owning pointer and never delete through it.
    ~ActionChangeDelegate() = default;
};
