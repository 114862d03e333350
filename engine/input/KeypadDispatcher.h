#pragma once

#include <vector>

namespace engine {

class KeypadDelegate;

// Delivers key presses to every registered delegate in registration order.
// Changes made while a key is being delivered take effect with the next key.
class KeypadDispatcher {
  public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;

    void dispatchBackClicked();
    void dispatchMenuClicked();

  private:
    template <class F>
    void deliver(F&& call);

    std::vector<KeypadDelegate*> delegates_;
    std::vector<KeypadDelegate*> toAdd_;
    std::vector<KeypadDelegate*> toRemove_;
    bool locked_ = false;
};

}  // namespace engine
