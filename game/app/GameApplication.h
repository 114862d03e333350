#pragma once

#include "engine/director/Application.h"

// The application object: sets up the display and runs the first scene at
// launch, schedules the local notifications that call the player back when it
// goes to the background, and accounts for the time away and refreshes the
// game screen when it comes back. It holds no data of its own: every value it
// reads or writes lives in the save store. Main thread only.
class GameApplication : public engine::Application {
  public:
    // What no-border may crop off each side on frames of another shape: the
    // screens put buttons and panels right up to the left and right edges, and
    // only the top and bottom 20 units are border decoration. Beyond that the
    // whole design area shows, with the backdrop in the bands.
    static constexpr float kCropLimitX = 2;
    static constexpr float kCropLimitY = 20;
    static constexpr const char* kBackdropImage = "backdrop.png";

    // The first step of a start-up, before the store opens: the results the
    // host reports for Twitter posts go to the shared action menu layer's
    // snsPostCallback from now on.
    static void connectHostCallbacks();

    // The title scene while the story has not been seen, else a game scene
    // and the two banners.
    bool applicationDidFinishLaunching() override;
    // Closes the game screen's dialogs, stops the animation, stores the
    // logout time and schedules notifications 1 to 5 as the switches say.
    void applicationDidEnterBackground() override;
    // Accounts for the time away, restarts the animation and has the game
    // screen, when it is on show, re-read its timers and refresh its bars.
    void applicationWillEnterForeground() override;

    // Notification 4 (slot 1) and 5 (slot 2): renewed with the slot's hunger
    // delay when the slot is owned and its dog is not empty.
    virtual void checkToAccountDog2();
    virtual void checkToAccountDog3();

  private:
    // Cancels notification `id` and schedules the hungry text again with the
    // hunger delay of a dog of `level` with `satiety`.
    static void renewHungerNotification(int id, int satiety, int level);
};
