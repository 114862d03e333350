/*
 * Calls the registered delegates for the Back and menu keys. deliver walks a copy of the list with
 * locked_ set, while additions and removals made by the call-backs wait in toAdd_ and toRemove_,
 * and applies them afterwards. Delegates are held as plain pointers, so each must be removed
 * before it is destroyed.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/input/KeypadDelegate.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (locked_) {
        // The latest request wins: an add cancels a waiting removal, and removeDelegate does the
        // reverse.
        toRemove_.erase(std::remove(toRemove_.begin(), toRemove_.end(), delegate), toRemove_.end());
        toAdd_.push_back(delegate);
        return;
    }
    if (!isRegistered(delegate)) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (locked_) {
        toAdd_.erase(std::remove(toAdd_.begin(), toAdd_.end(), delegate), toAdd_.end());
        toRemove_.push_back(delegate);
        return;
    }
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

void KeypadDispatcher::removeAllDelegates() {
    delegates_.clear();
    toAdd_.clear();
    toRemove_.clear();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

template <class F>
void KeypadDispatcher::deliver(F&& call) {
    locked_ = true;
    // A delegate removed during the delivery is not called after its removal.
    const std::vector<KeypadDelegate*> snapshot = delegates_;
    for (KeypadDelegate* delegate : snapshot) {
        if (std::find(toRemove_.begin(), toRemove_.end(), delegate) != toRemove_.end()) continue;
        call(delegate);
    }
    // Unlocked first, so the calls below change delegates_ itself rather than growing the lists
    // being walked.
    locked_ = false;
    for (KeypadDelegate* delegate : toRemove_) removeDelegate(delegate);
    for (KeypadDelegate* delegate : toAdd_) addDelegate(delegate);
    toRemove_.clear();
    toAdd_.clear();
}

void KeypadDispatcher::dispatchBackClicked() {
    deliver([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
    deliver([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace engine
