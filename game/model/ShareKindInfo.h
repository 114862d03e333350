#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "game/model/UserDefalutUtil.h"

// What the store's clock accounting, the action menu and the game screen need
// to know of one share kind (5 LINE, 6 Twitter, 7 Facebook, which is also the
// share button's tag): its button, its share text and label, what a post
// takes from the satiety, its stored state and cool-down, and its notices.
struct ShareKindInfo {
    using U = UserDefalutUtil;

    // The tint of a share button while its kind may post, and while its
    // cool-down runs.
    static constexpr engine::Color3B kAllowedColour{255, 255, 255};
    static constexpr engine::Color3B kLockedColour{105, 105, 105};

    int kind;
    const char* buttonImage;
    // Network code of setSnsText.
    int platformCode;
    // Analytics action of the button.
    const char* eventLabel;
    // Satiety points a post takes.
    int satietyTaken;
    // The share-wait notice, with the minutes left for %d.
    const char* waitText;
    // The notice that says posting is open again.
    const char* allowedAgainText;
    // Full cool-down seconds.
    int cooldownSeconds;
    // Code of the allowed-again notice in the game screen's dialog queue.
    int dialogCode;
    bool (U::*isAllowed)();
    void (U::*saveAllowed)(bool);
    int (U::*time)();
    void (U::*saveTime)(int);
    bool U::*dialogPending;

    // LINE, Twitter, Facebook: the order in which the clock accounting and the
    // game screen look at them.
    static const std::vector<ShareKindInfo>& all();
    // The kind's entry, or null for a number that is no share kind.
    static const ShareKindInfo* forKind(int kind);
};
