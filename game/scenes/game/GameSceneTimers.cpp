// The game screen's notice dialogs and their queue, the mini-game and share
// timers, the foreground refresh, the review dialog and the two rewards that
// empty the satiety (gold gym ticket, video offer).

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/ReviewManager.h"
#include "game/model/DogSlot.h"
#include "game/model/MiniGameRules.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/ShareKindInfo.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionChangeLayer.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/NoticeDialog.h"

namespace {

using U = UserDefalutUtil;

// The five notices, in the order the close chain brings them: dialog code,
// grey layer, panel and OK button tags, the pending flag of the store (a
// share notice's is its share kind's), the operation that shows it and the
// share kind whose cool-down it ends (0: none).
struct Notice {
    int code;
    int layerTag;
    int panelTag;
    int buttonTag;
    // Null in the three share rows, whose flag is found through ShareKindInfo; read a row's flag
    // with pendingFlag, not from this field.
    bool U::*pending;
    void (GameScene::*show)(float);
    int shareKind;
};
constexpr Notice kNotices[] = {
    {1, 900, 400, 401, &U::miniGameDialogPending, &GameScene::testImage, 0},
    {2, 950, 500, 501, &U::loginBonusDialogPending, &GameScene::showLoginBonusDiarog, 0},
    {3, 925, 702, 703, nullptr, &GameScene::showSNS_didFinishDialog_line, 5},
    {4, 926, 704, 705, nullptr, &GameScene::showSNS_didFinishDialog_twitter, 6},
    {5, 927, 706, 707, nullptr, &GameScene::showSNS_didFinishDialog_facebook, 7},
};

// The share lookup has to come first: a share row holds null here, and callers dereference the
// result without a test. Rows with kind 0 are meant to find no share info and use their own flag.
bool U::*pendingFlag(const Notice& notice) {
    if (const ShareKindInfo* share = ShareKindInfo::forKind(notice.shareKind)) return share->dialogPending;
    return notice.pending;
}

const Notice* noticeForCode(int code) {
    for (const Notice& notice : kNotices) {
        if (notice.code == code) return &notice;
    }
    return nullptr;
}

constexpr float kDialogDelaySeconds = 2.0f;
constexpr float kTickSeconds = 1.0f;
// Both payouts are indices passed to getCurrencyDictObject, not amounts; the store turns them into
// the number of tickets to add.
constexpr int kLoginBonusPayout = 4;   // 2000 meal tickets
constexpr int kReviewBonusPayout = 3;  // 500 meal tickets
constexpr int kVideoStatusWatched = 4;
constexpr int kVideoStatusPartly = 2;
constexpr int kVideoSatietyTaken = 5;

constexpr const char* kLoginBonusText = "ログインボーナスで";
constexpr const char* kLoginBonusTickets = "2000 枚はいったよ！！";
constexpr const char* kReviewText = "レビューありがとう！";
constexpr const char* kReviewTickets = "500枚プレゼントだよ♪";
constexpr float kLoginBonusPadding = 5;
constexpr float kReviewPadding = 15;

}  // namespace

// ---- Notice dialogs ---------------------------------------------------------

void GameScene::showDialogOder(int dialogCode) {
    // Accepting a request only schedules the dialog, which appears when the row's show method runs
    // two seconds later. Callers have the pending flag set beforehand, so a request turned away
    // below is not lost.
    const Notice* notice = noticeForCode(dialogCode);
    if (!notice) return;
    // Held back while another notice shows; its pending flag stays set and
    // the close chain brings it later.
    for (const Notice& other : kNotices) {
        if (other.code != dialogCode && getChildByTag(other.layerTag)) return;
    }
    scheduleOnce(notice->show, kDialogDelaySeconds);
    // Lowered on scheduling rather than on showing, so the close chain does not pick the same
    // notice twice. Code 2 requested while layer 925 is up has already returned above with its
    // flag still set.
    UserDefalutUtil::getInstance()->*pendingFlag(*notice) = false;
}

// The tags come from the same table row that removeTestImage searches, which is how the OK button
// finds its layer again. The panel is returned so a caller can add to it; an unknown code gives
// null.
engine::Sprite* GameScene::showNotice(int dialogCode, const std::string& text) {
    const Notice* notice = noticeForCode(dialogCode);
    if (!notice) return nullptr;
    NoticeDialog::Options options;
    options.layerZOrder = kZDialog;
    options.layerTag = notice->layerTag;
    options.panelTag = notice->panelTag;
    options.buttonTag = notice->buttonTag;
    options.text = text;
    options.onOk = [this](engine::Ref* sender) { removeTestImage(sender); };
    return NoticeDialog::show(this, options).panel;
}

// Works in two passes: the first removes the layer belonging to the pressed button, the second
// requests the next pending notice. The order matters, because showDialogOder refuses a notice
// while another one's layer is attached.
void GameScene::removeTestImage(engine::Ref* sender) {
    SoundRoutine::getInstance()->playSoundEffect();
    engine::AudioEngine::getInstance()->playEffect("slider_get_pointItem.mp3");
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives -1, which matches no button tag: no layer is removed, but
    // the search for a pending notice still runs.
    const int buttonTag = button ? button->getTag() : -1;
    for (const Notice& notice : kNotices) {
        if (notice.buttonTag == buttonTag && getChildByTag(notice.layerTag)) {
            removeChildByTag(notice.layerTag, true);
        }
    }

    // The next notice held back, in the fixed order.
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // With notices 2 and 4 pending when 1 is closed, this pass requests 2 and returns; 4 keeps its
    // flag until the OK of 2 runs the pass again.
    for (const Notice& notice : kNotices) {
        if (!(store->*pendingFlag(notice))) continue;
        // This kind's cool-down is over and its seconds are already refilled, so a tick left
        // running would count the new value down behind the dialog.
        if (notice.shareKind) unschedule(shareTick(notice.shareKind));
        showDialogOder(notice.code);
        return;
    }
}

void GameScene::testImage(float) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // The mini game raises this store flag when its last try locks it. It is lowered after the
    // notice is built, so one lock brings one notice.
    if (!store->getIsMiniGameDiarog()) return;
    unschedule(&GameScene::updateMiniGameLimit);
    if (actionLayer_) actionLayer_->miniGameNotification();
    showNotice(miniGameDialogCode_, MiniGameRules::kOpenAgainText);
    store->saveToisMiniGameDiarog(false);
}

void GameScene::showLoginBonusDiarog(float) {
    if (engine::Sprite* panel = showNotice(loginBonusDialogCode_, kLoginBonusText)) {
        const engine::Vec2 centre = panel->getPosition();
        addTicketRow(panel, {centre.x + NoticeDialog::kTextDx, centre.y + NoticeDialog::kTextDy},
                     kLoginBonusTickets, kLoginBonusPadding);
    }
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // The bonus is credited as the dialog shows, outside the panel test, so it depends neither on
    // the panel nor on OK being pressed.
    store->saveToCurrencyPoint(
        saturatingAdd(store->getCurrencyDictObject(kLoginBonusPayout), store->getCurrencyValue()));
    refreshTicketLabel();
}

// Reopens one share kind and announces it. Storing the full cool-down matters for the next post:
// doSNS_postedStartTimer takes its starting seconds from the store, not from ShareKindInfo.
void GameScene::showShareAllowedAgain(int shareKind) {
    const ShareKindInfo* share = ShareKindInfo::forKind(shareKind);
    if (!share) return;
    if (actionLayer_) actionLayer_->setShareButtonColor(shareKind, ShareKindInfo::kAllowedColour);
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    (store->*share->saveAllowed)(true);
    (store->*share->saveTime)(share->cooldownSeconds);
    showNotice(share->dialogCode, share->allowedAgainText);
}

// The scheduler passes no share kind, so each kind has its own method to supply it; the notice
// table points at these three.
void GameScene::showSNS_didFinishDialog_line(float) {
    showShareAllowedAgain(5);
}

void GameScene::showSNS_didFinishDialog_twitter(float) {
    showShareAllowedAgain(6);
}

void GameScene::showSNS_didFinishDialog_facebook(float) {
    showShareAllowedAgain(7);
}

// ---- Mini game --------------------------------------------------------------

void GameScene::updateMiniGameLimit(float) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    --miniGameLimitSeconds_;
    if (miniGameLimitSeconds_ <= 0) {
        // Refilled so that the save below stores a full lock instead of 0: a tick from 1 reaches
        // 0, becomes 600 and is saved as 600.
        miniGameLimitSeconds_ = MiniGameRules::kLockSeconds;
        unschedule(&GameScene::updateMiniGameLimit);
        // Raised before the request, since showDialogOder lowers it on acceptance and leaves it up
        // when another notice is in the way. The other way round, an accepted notice would stay
        // pending.
        store->miniGameDialogPending = true;
        showDialogOder(miniGameDialogCode_);
    }
    store->saveToMiniGameTime(miniGameLimitSeconds_);
}

// Ends the regaining of plays: clock zeroed in member and store, tick stopped, count full, game
// open. The count-up tick passes false and leaves the background flag as it is; the other callers
// pass true.
void GameScene::restoreAllPlays(bool clearBackgroundFlag) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    regainSeconds_ = 0;
    unschedule(&GameScene::updateMiniGameCountUpTimer);
    store->saveToMiniGameCount(MiniGameRules::kPlays);
    store->saveToisMiniGame(true);
    store->saveToGameCountUpTime(0);
    if (clearBackgroundFlag) store->saveToGameCountUpBackgroundFlug(false);
}

void GameScene::updateMiniGameCountUpTimer(float) {
    regainSeconds_ = saturatingAdd(regainSeconds_, 1);
    // A full restore zeroes regainSeconds_, so the next test and the save then work on 0 instead
    // of the elapsed time.
    if (MiniGameRules::regainsAll(regainSeconds_)) restoreAllPlays(false);
    if (MiniGameRules::regainsAPlay(regainSeconds_)) isGameCountUp(true);
    UserDefalutUtil::getInstance()->saveToGameCountUpTime(regainSeconds_);
}

void GameScene::isGameCountUp(bool flag) {
    if (!flag) return;
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int plays = store->getMiniGameCount();
    // A stored count of 7 becomes 8 and returns with the clock still running; 9 becomes 10 and
    // goes on to the full restore; 10 skips the increment and is restored directly.
    if (plays < MiniGameRules::kPlays) {
        store->saveToMiniGameCount(plays + 1);
        if (plays + 1 != MiniGameRules::kPlays) return;
    }
    restoreAllPlays(true);
}

// Turns the store's flags and saved seconds into running timers and dialogs. A locked mini game
// ends the pass early, so the regain clock is not started during a lock.
void GameScene::checkToGameTime() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    if (ReviewManager::getInstance()->isTapToReview()) {
        reviewFlag_ = true;
        scheduleOnce(&GameScene::showReviewBonusDialog, kDialogDelaySeconds);
        reviewFlag_ = false;
    }
    if (store->getCurrencyIsDiarogShow()) {
        // The store's flag is exchanged for the pending flag before the request. Clearing it keeps
        // a later call from paying the same bonus again, while the pending flag survives if
        // another dialog is in the way.
        store->loginBonusDialogPending = true;
        store->saveToCurrencyPointDiarog(false);
        showDialogOder(loginBonusDialogCode_);
    }
    if (!store->getIsMiniGame()) {
        // A countdown that may still be running is stopped, then restarted from the stored
        // seconds, which replace the member's old value.
        unschedule(&GameScene::updateMiniGameLimit);
        miniGameLimitSeconds_ = store->getMiniGameTime();
        schedule(&GameScene::updateMiniGameLimit, kTickSeconds);
        updateSnsTimer();
        return;
    }
    if (store->getMiniGameCount() < MiniGameRules::kPlays) {
        regainSeconds_ = store->getMiniGameCountUpTime();
        schedule(&GameScene::updateMiniGameCountUpTimer, kTickSeconds);
    }
    if (!store->getGameCountUpBackgroundFlug() && store->getMiniGameCount() >= MiniGameRules::kPlays)
        restoreAllPlays(true);
    if (store->miniGameDialogPending) {
        unschedule(&GameScene::updateMiniGameLimit);
        showDialogOder(miniGameDialogCode_);
        return;
    }
    updateSnsTimer();
}

// ---- Share cool-downs -------------------------------------------------------

GameScene::ShareTick GameScene::shareTick(int shareKind) {
    // Scheduling and unscheduling must name the same method for a kind, so both take it from here.
    // Kinds other than 5 and 6 fall to the facebook tick; a new kind needs a case here and in
    // shareSeconds.
    switch (shareKind) {
        case 5:
            return &GameScene::updateSNS_lineTime;
        case 6:
            return &GameScene::updateSNS_twitterTime;
        default:
            return &GameScene::updateSNS_facebookTime;
    }
}

// Returns the field's address, so that loading, counting down and refilling all act on the same
// counter.
int* GameScene::shareSeconds(int shareKind) {
    switch (shareKind) {
        case 5:
            return &lineSeconds_;
        case 6:
            return &twitterSeconds_;
        default:
            return &facebookSeconds_;
    }
}

void GameScene::refreshBars(int slot) {
    if (!progressLayer_) return;
    progressLayer_->updateEvolutionBarWithSatietyBar(slot);
    progressLayer_->updateProvisionalSatietyBar(slot);
}

void GameScene::doSNS_postedStartTimer(int slot, int shareKind) {
    const ShareKindInfo* share = ShareKindInfo::forKind(shareKind);
    if (!share) return;
    // Every kind refreshes the bars: the countdown's next step would
    // otherwise write the bar's old value back over the lowered satiety.
    refreshBars(slot);
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    (store->*share->saveAllowed)(false);
    if (actionLayer_) actionLayer_->setShareButtonColor(shareKind, ShareKindInfo::kLockedColour);
    *shareSeconds(shareKind) = (store->*share->time)();
    schedule(shareTick(shareKind), kTickSeconds);
}

void GameScene::tickShareTimer(int shareKind) {
    const ShareKindInfo* share = ShareKindInfo::forKind(shareKind);
    if (!share) return;
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // A reference, so the decrement and the refill change the scene's own counter and carry over
    // to the next tick.
    int& seconds = *shareSeconds(shareKind);
    --seconds;
    // The end of the countdown only requests the notice; the share itself is reopened by
    // showShareAllowedAgain when that dialog shows. The save below then stores a full cool-down,
    // not 0.
    if (seconds <= 0) {
        store->*share->dialogPending = true;
        seconds = share->cooldownSeconds;
        unschedule(shareTick(shareKind));
        showDialogOder(share->dialogCode);
    }
    (store->*share->saveTime)(seconds);
}

void GameScene::updateSNS_lineTime(float) {
    tickShareTimer(5);
}

void GameScene::updateSNS_twitterTime(float) {
    tickShareTimer(6);
}

void GameScene::updateSNS_facebookTime(float) {
    tickShareTimer(7);
}

void GameScene::updateSnsTimer() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    for (const ShareKindInfo& share : ShareKindInfo::all()) {
        // A disallowed kind resumes from its saved seconds. An allowed kind needs work only while
        // its notice is pending, and the first such notice ends the pass; the close chain brings
        // later ones.
        if (!(store->*share.isAllowed)()) {
            *shareSeconds(share.kind) = (store->*share.time)();
            schedule(shareTick(share.kind), kTickSeconds);
        } else if (store->*share.dialogPending) {
            unschedule(shareTick(share.kind));
            showDialogOder(share.dialogCode);
            return;
        }
    }
}

// ---- Foreground -------------------------------------------------------------

void GameScene::updateEpProgressBarForground(int slot) {
    engine::Log::info("android delay");
    engine::Log::debug("foreground with back screen %d", slot);
    // A countdown tick just before the background leaves its satiety step due
    // on the next frame; run then, it would write the bar's old value over the
    // satiety that the time away has just lowered. The refresh reads the store.
    if (progressLayer_) progressLayer_->unschedule(&ExProgressLayer::getSatietyPercentDown);
    scheduleOnce(&GameScene::foregroundAndroidDelay, 0);
    if (hasFoodOnScreen()) scheduleFetchTick();
}

void GameScene::foregroundAndroidDelay(float) {
    engine::Log::info("android delay on");
    // The slot is read from the store when this runs, as the scheduled call does not carry over
    // the one given to updateEpProgressBarForground.
    refreshBars(UserDefalutUtil::getInstance()->getBackScreen());
}

// ---- Rewards ----------------------------------------------------------------

void GameScene::presentGimTicketUpdateProgress() {
    engine::AudioEngine::getInstance()->playEffect("gimTicketItem_On.mp3");
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int slot = store->getBackScreen();
    const DogSlot* ops = DogSlot::find(slot);
    if (!ops) return;
    (store->*ops->saveSatiety)(0);
    (store->*ops->saveProvisional)(0);
    // Comes after both saves, because the bars are drawn from the stored values.
    refreshBars(slot);
}

void GameScene::doKestranoBannerWithMovieForUpdateProgress() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    AdManager* ads = AdManager::getInstance();
    const int slot = store->getBackScreen();
    const DogSlot* ops = DogSlot::find(slot);
    if (!ops) return;
    int satiety = (store->*ops->satiety)();
    // Slot 0 reads the video status here to choose between emptying and lowering. The other slots
    // do not tell 4 from 2 and go straight to the reduction.
    if (slot == 0) {
        adRewardStatus_ = ads->getTapJoySt();
        if (adRewardStatus_ == kVideoStatusWatched || adRewardStatus_ == kVideoStatusPartly) {
            if (adRewardStatus_ == kVideoStatusWatched) satiety = 0;
            SoundRoutine::getInstance()->doPlayBGM(store->getEvolLevel(), 0);
            ads->setTapJoySt();
            adRewardStatus_ = 0;
        }
    } else {
        // The poll calls this only on a status of 2 or 4; the status is
        // consumed here too, or every later press of the video button would
        // find it at once and pay out again without a video.
        ads->setTapJoySt();
    }
    // A satiety of 40 becomes 35; a fully watched video on slot 0 has already made it 0, and it
    // stays 0. The satiety and the provisional value are saved alike.
    const int lowered = satiety > 0 ? satiety - kVideoSatietyTaken : 0;
    (store->*ops->saveSatiety)(lowered);
    (store->*ops->saveProvisional)(lowered);
    refreshBars(slot);
}

// ---- Review -----------------------------------------------------------------

void GameScene::showReviewBonusDialog(float) {
    // The dialog promises 500 tickets; they are added as it shows.
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    store->saveToCurrencyPoint(
        saturatingAdd(store->getCurrencyDictObject(kReviewBonusPayout), store->getCurrencyValue()));
    showBonusPanel(kTagReviewLayer, kTagReviewPanel, kReviewText, kReviewTickets, kReviewPadding,
                   &GameScene::closeReviewBonusDialog);
}

// Removal is handed to closeBonusPanel as a callback instead of being done here;
// removeReviewDiarog then takes the layer away, or does nothing if it is already gone.
void GameScene::closeReviewBonusDialog() {
    closeBonusPanel(kTagReviewLayer, kTagReviewPanel, &GameScene::removeReviewDiarog);
}

void GameScene::removeReviewDiarog() {
    if (getChildByTag(kTagReviewLayer)) removeChildByTag(kTagReviewLayer, true);
}
