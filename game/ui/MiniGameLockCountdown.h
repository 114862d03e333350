#pragma once

#include "engine/ui/MenuItem.h"
#include "game/model/MiniGameRules.h"
#include "game/ui/NoticeDialog.h"

namespace engine {
class Node;
}  // namespace engine

// The mini-game lock that the shop, settings and collection book screens keep
// counting down while they are open: each copies the stored lock seconds when
// it is built with the mini game locked, calls tick() every second and, when
// the lock is over, stops its timer and shows the notice.
class MiniGameLockCountdown {
  public:
    static constexpr int kLockSeconds = MiniGameRules::kLockSeconds;
    static constexpr int kPlays = MiniGameRules::kPlays;
    static constexpr const char* kNoticeText = MiniGameRules::kOpenAgainText;

    // One second: `secondsLeft` goes down by one and is stored. At 0 or less
    // the mini game opens (10 plays, and 600 seconds stored for the next
    // lock) and true is returned. A stored lock shorter than `secondsLeft`
    // (time away accounted on return) is taken first; a mini game already
    // open in the store ends the count at once.
    static bool tick(int* secondsLeft);

    // The game-available notice on `screen` (z-order 10), its OK calling `onOk`.
    static NoticeDialog::Parts showNotice(engine::Node* screen, int layerTag, int panelTag, int buttonTag,
                                          engine::MenuItem::Callback onOk);

    MiniGameLockCountdown() = delete;
};
