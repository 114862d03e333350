#include "game/ui/MiniGameLockCountdown.h"

#include <algorithm>
#include <utility>

#include "game/model/UserDefalutUtil.h"

bool MiniGameLockCountdown::tick(int* secondsLeft) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // Coming back from the background accounts for the time away in the store
    // (a shorter lock, or the game open again); the screen's own copy follows
    // it instead of writing the older count back.
    if (store->getIsMiniGame()) {
        *secondsLeft = 0;
    } else {
        *secondsLeft = std::min(*secondsLeft, store->getMiniGameTime());
    }
    --*secondsLeft;
    const bool over = *secondsLeft <= 0;
    if (over) {
        *secondsLeft = kLockSeconds;
        store->saveToMiniGameCount(kPlays);
        store->saveToisMiniGame(true);
    }
    store->saveToMiniGameTime(*secondsLeft);
    return over;
}

NoticeDialog::Parts MiniGameLockCountdown::showNotice(engine::Node* screen, int layerTag, int panelTag,
                                                      int buttonTag, engine::MenuItem::Callback onOk) {
    NoticeDialog::Options options;
    options.layerTag = layerTag;
    options.panelTag = panelTag;
    options.buttonTag = buttonTag;
    options.text = kNoticeText;
    options.onOk = std::move(onOk);
    return NoticeDialog::show(screen, options);
}
