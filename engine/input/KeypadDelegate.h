#pragma once

namespace engine {

// Receives the Back key (Escape on a keyboard) and the menu key.
class KeypadDelegate {
  public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace engine
