#pragma once

#include <SDL_events.h>

#include <map>

namespace engine {

// Turns SDL events into the director's input: the left mouse button and each
// finger become touches in design coordinates (through the director's frame,
// which is the window's size in window coordinates), Escape and the Android
// Back key become the Back key, and a resized window sets the frame anew.
// What the application must act on itself is returned.
class SdlInput {
  public:
    enum class Result { None, Quit, Background, Foreground };

    Result handle(const SDL_Event& event);

    // Touch ids: the mouse is 1, fingers count from 2 in the order they land.
    static constexpr int kMouseTouchId = 1;

  private:
    int fingerId(SDL_FingerID finger, bool create);

    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = kMouseTouchId + 1;
};

}  // namespace engine
