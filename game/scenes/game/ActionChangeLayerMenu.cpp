// The action menu's share and arrow menu, promotion menu, screen buttons,
// share posts, the share-wait and mini-game-wait notices and the video-offer
// poll.

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/bridge/SNSManager.h"
#include "game/model/DogSlot.h"
#include "game/model/MiniGameRules.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/ShareKindInfo.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionChangeDelegate.h"
#include "game/scenes/game/ActionChangeLayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/game/ScaledDraw.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/NoticeDialog.h"

namespace {

constexpr const char* kScreenName = "ゲーム画面";
constexpr int kShareTextCount = 20;
// The share buttons the menu places, in menu order. Facebook (7) has none.
constexpr int kPlacedShareKinds[] = {5, 6};

// The two wait notices hang under the blocker with z-order 1.
constexpr int kWaitNoticeZOrder = 1;
// Both wait notices use the layer tag kTagNoticeLayer, so the panel and button tags are what tells
// the two apart.
constexpr int kPanelShareWait = 700;
constexpr int kButtonShareWait = 701;
constexpr int kPanelMiniGameWait = 400;
constexpr int kButtonMiniGameWait = 401;
// withMinutes() fills the %d by plain text replacement, not through a printf call.
constexpr const char* kMiniGameWaitText = "げいむが再開で\nきるまであと%d分だよ!";

// The video offer is polled every second, first after one, 101 times at most.
constexpr float kPollSeconds = 1.0f;
constexpr unsigned kPollRepeats = 100;
// Either of these two statuses ends the poll with the reward; any other value leaves it running.
constexpr int kVideoStatusWatched = 4;
constexpr int kVideoStatusPartly = 2;

// Screen numbers of doSceneChange.
constexpr int kSceneMiniGame = 1;
constexpr int kSceneShop = 2;
constexpr int kSceneZukan = 3;
constexpr int kSceneSetting = 4;

// `text` with its "%d" replaced by the whole minutes of `seconds`, at least 1.
std::string withMinutes(const std::string& text, int seconds) {
    // The division drops the remainder, and the floor keeps a wait from reading 0: 125 seconds
    // give 2, 119 give 1, 59 give 1 and -5 gives 1.
    const int minutes = seconds / 60 <= 0 ? 1 : seconds / 60;
    std::string out = text;
    const std::size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(minutes));
    return out;
}

// A null sender, or one that is no node, gives -1. No item has that tag, so the switches below
// fall to their default.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

// An item's colour, on the item and the images it shows.
void tint(engine::MenuItemSprite* item, const engine::Color3B& colour) {
    if (!item) return;
    item->setColor(colour);
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
        if (image) image->setColor(colour);
    }
}

}  // namespace

// ---- Share and arrow menu, promotion menu -----------------------------------

std::string ActionChangeLayer::shareWaitText(int shareKind, int seconds) {
    const ShareKindInfo* share = ShareKindInfo::forKind(shareKind);
    return share ? withMinutes(share->waitText, seconds) : std::string();
}

std::string ActionChangeLayer::miniGameWaitText(int seconds) {
    return withMinutes(kMiniGameWaitText, seconds);
}

void ActionChangeLayer::setShareButtonColor(int shareKind, const engine::Color3B& colour) {
    engine::Node* menu = getChildByTag(kTagShareMenu);
    if (!menu) return;
    // A share button's tag is its kind, so the kind finds it directly. For Facebook, which has no
    // button in this menu, the lookup yields null and tint() does nothing.
    tint(dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(shareKind)), colour);
}

void ActionChangeLayer::createBackScreenChangeButtonWithSocialButton(std::map<int, bool> ownedDogs) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();

    engine::Menu* promotion = engine::Menu::create(
        button("btn_kaedemaru.png", kItemMaker, &ActionChangeLayer::callToKestranoBannerWithMovie),
        button("btn_osusume.png", kItemRecommend, &ActionChangeLayer::callToKestranoBannerWithMovie));
    promotion->setPosition(visible.width * 0.5f + 180, visible.height * 0.5f + 430);
    promotion->alignItemsHorizontallyWithPadding(30);
    addChild(promotion, 0, kTagPromotionMenu);

    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    engine::Menu* menu = engine::Menu::create();
    for (int kind : kPlacedShareKinds) {
        // The result is used unchecked, so kPlacedShareKinds may name only kinds that
        // ShareKindInfo::forKind() knows.
        const ShareKindInfo* share = ShareKindInfo::forKind(kind);
        engine::MenuItemImage* item =
            button(share->buttonImage, kind, &ActionChangeLayer::callToSocialNativeClass);
        // Only the colour shows the cool-down. The button stays enabled, so that a press on a grey
        // one can open the notice with the time left.
        tint(item,
             (store->*share->isAllowed)() ? ShareKindInfo::kAllowedColour : ShareKindInfo::kLockedColour);
        menu->addChild(item);
    }
    menu->addChild(
        button("btn_osusume2.png", kItemSecondOffer, &ActionChangeLayer::callToKestranoBannerWithMovie));
    menu->addChild(
        button("btn_douga.png", kItemVideoOffer, &ActionChangeLayer::callToKestranoBannerWithMovie));

    // Either entry 1 or entry 2 is enough to open both arrows; entry 0 is not asked. A missing key
    // reads as false, and the lookup adds it to this copy of the map only.
    const bool extraDog = ownedDogs[1] || ownedDogs[2];
    engine::MenuItemImage* left = button(extraDog ? "btn_left.png" : "btn_left_off.png", kItemLeftArrow,
                                         &ActionChangeLayer::respondsToBackScreenSelector);
    engine::MenuItemImage* right = button(extraDog ? "btb_right.png" : "btb_right_off.png", kItemRightArrow,
                                          &ActionChangeLayer::respondsToBackScreenSelector);
    // The enabled state follows the same flag as the picture, because the off picture alone would
    // not stop a press.
    left->setEnabled(extraDog);
    right->setEnabled(extraDog);
    engine::MenuItemImage* plate = engine::MenuItemImage::create("btn_center.png", "btn_center.png");
    plate->setTag(kItemCenterPlate);
    menu->addChild(left);
    menu->addChild(plate);
    menu->addChild(right);
    menu->setPosition(visible.width * 0.5f - 2, visible.height * 0.5f + 260);
    // The alignment spaces the items the menu already holds, so it has to come after the last
    // addChild().
    menu->alignItemsHorizontallyWithPadding(15);
    addChild(menu, 0, kTagShareMenu);
}

// ---- Screen buttons and arrows ----------------------------------------------

void ActionChangeLayer::doChangeSceneWithAction(engine::Ref* sender) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    AdManager* ads = AdManager::getInstance();
    switch (tagOf(sender)) {
        case kItemGame:
            ads->showAidImage();
            // The store is asked at the time of the press; the icon was chosen when the strip was
            // built and does not decide anything here.
            if (store->getIsMiniGame()) {
                GoogleAnalyticsManager::sendEvent(kScreenName, "ゲーム_「げいむ」ボタン");
                if (delegate_) delegate_->doSceneChange(kSceneMiniGame);
            } else {
                // The notice hangs on the blocker, so the blocker comes first. testImageAC() makes
                // no sound of its own, which is why the sound follows here.
                addNotouchLayer();
                testImageAC();
                SoundRoutine::getInstance()->playSoundEffect();
            }
            break;
        case kItemShop:
            GoogleAnalyticsManager::sendEvent(kScreenName, "ゲーム_「みせ」ボタン");
            if (delegate_) delegate_->doSceneChange(kSceneShop);
            break;
        case kItemZukan:
            ads->showCrossRoadIcon();
            GoogleAnalyticsManager::sendEvent(kScreenName, "ゲーム_「ずかん」ボタン");
            if (delegate_) delegate_->doSceneChange(kSceneZukan);
            break;
        case kItemSetting:
            GoogleAnalyticsManager::sendEvent(kScreenName, "ゲーム_「そのた」ボタン");
            if (delegate_) delegate_->doSceneChange(kSceneSetting);
            break;
        default:
            break;
    }
}

void ActionChangeLayer::respondsToBackScreenSelector(engine::Ref* sender) {
    // Both arrows go off before the delegate is asked for the change, so a second press cannot ask
    // for another one. This method does not turn them on again.
    if (engine::Node* menu = getChildByTag(kTagShareMenu)) {
        for (int tag : {kItemRightArrow, kItemLeftArrow}) {
            if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)))
                item->setEnabled(false);
        }
    }
    // The arrow tags double as the direction: 0, the left arrow, is the previous dog and 1, the
    // right arrow, the next one.
    if (delegate_) delegate_->doChangeIsScreenDogrun(tagOf(sender));
    SoundRoutine::getInstance()->playSoundEffect();
}

// ---- Sharing ----------------------------------------------------------------

void ActionChangeLayer::callToSocialNativeClass(engine::Ref* sender) {
    engine::Log::info("snstap");
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // While feeding is not idle the press ends here, before a text is drawn, an event sent or a
    // notice shown.
    if (!store->isFeedingIdle) {
        engine::Log::info("dont snstap ");
        return;
    }
    const ShareKindInfo* share = ShareKindInfo::forKind(tagOf(sender));
    if (!share) return;
    // The text is drawn and the event sent before the cool-down check, so a press on a locked
    // button is counted as well.
    const int index = scaledDraw(lrand48(), kShareTextCount);
    const std::string text = store->setSnsText(index, share->platformCode);
    GoogleAnalyticsManager::sendEvent(kScreenName, share->eventLabel);

    if (!(store->*share->isAllowed)()) {
        // showSNS_elapsedTimeDialog() needs the blocker in place and plays the button sound
        // itself, so this path returns before the sound call below.
        addNotouchLayer();
        showSNS_elapsedTimeDialog(share->kind);
        return;
    }
    SoundRoutine::getInstance()->playSoundEffect();
    SNSManager* sns = SNSManager::getInstance();
    switch (share->kind) {
        case 5:
            // Offline, nothing is sent, no satiety is taken and no cool-down starts.
            if (!sns->isCheckOnlineOrOffline()) return;
            sns->sendLine(text);
            // No result is waited for with LINE: the effect follows as soon as the text is handed
            // over, while the Twitter case leaves it to snsPostCallback().
            doSnsContributionToUpdateProgress(share->kind);
            break;
        case 6:
            // The result comes back later through the host (snsPostCallback).
            if (sns->isCheckOnlineOrOffline()) sns->sendTwitter(text);
            break;
        default:
            sns->sendFacebook(text);
            doSnsContributionToUpdateProgress(share->kind);
            break;
    }
}

void ActionChangeLayer::doSnsContributionToUpdateProgress(int shareKind) {
    const ShareKindInfo* share = ShareKindInfo::forKind(shareKind);
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int slot = store->getBackScreen();
    const DogSlot* ops = DogSlot::find(slot);
    if (!ops) return;
    const int satiety = (store->*ops->satiety)();
    const int provisional = (store->*ops->provisional)();
    // Both values must be at least 1. Otherwise nothing is taken and, as the game screen is not
    // told, no timer starts either.
    if (satiety < 1 || provisional < 1) return;
    const int taken = share ? share->satietyTaken : 30;
    (store->*ops->saveSatiety)(saturatingAdd(provisional, -taken));
    (store->*ops->saveProvisional)(saturatingAdd(provisional, -taken));

    // The game screen is looked up as the last child of the running scene and not through
    // delegate_, so this also works on the shared instance, which starts without a delegate. If
    // another screen is running, the saved values stay and no timer is started.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildren().empty()) return;
    if (auto* screen = dynamic_cast<GameScene*>(running->getChildren().back())) {
        screen->doSNS_postedStartTimer(slot, shareKind);
    }
}

void ActionChangeLayer::snsPostCallback(bool posted, int shareKind) {
    // A post that did not go through leaves satiety and cool-down untouched.
    if (posted) doSnsContributionToUpdateProgress(shareKind);
}

// ---- The two wait notices ---------------------------------------------------

void ActionChangeLayer::showBlockerNotice(int layerZOrder, int layerTag, int panelTag, int buttonTag,
                                          const std::string& text, float textSize,
                                          void (ActionChangeLayer::*onOk)(engine::Ref*)) {
    NoticeDialog::Options options;
    options.layerZOrder = layerZOrder;
    options.layerTag = layerTag;
    options.panelTag = panelTag;
    options.buttonTag = buttonTag;
    options.text = text;
    options.textSize = textSize;
    // The lambda binds the handler to a bare this without holding the layer. The notice hangs on
    // the layer's own blocker, and it must not be made to outlive the layer.
    options.onOk = [this, onOk](engine::Ref* sender) { (this->*onOk)(sender); };
    NoticeDialog::showOnBlocker(this, options);
}

void ActionChangeLayer::showSNS_elapsedTimeDialog(int shareKind) {
    const ShareKindInfo* share = ShareKindInfo::forKind(shareKind);
    if (!share) return;
    // share->time selects the store's getter for this kind, so each kind shows its own cool-down.
    // It is read once; the text does not count down while the notice is open.
    const int seconds = (UserDefalutUtil::getInstance()->*share->time)();
    showBlockerNotice(kWaitNoticeZOrder, kTagNoticeLayer, kPanelShareWait, kButtonShareWait,
                      shareWaitText(shareKind, seconds), NoticeDialog::kTextSize,
                      &ActionChangeLayer::removeSNS_timeDialog);
    SoundRoutine::getInstance()->playSoundEffect();
}

void ActionChangeLayer::removeSNS_timeDialog(engine::Ref*) {
    SoundRoutine::getInstance()->playSoundEffect();
    removeNoTouchLayer();
}

void ActionChangeLayer::testImageAC() {
    // Expects the blocker in place and leaves the opening sound to the caller, unlike
    // showSNS_elapsedTimeDialog(). The OK press gets its sound in removeDiarog(), which is given a
    // sender then.
    showBlockerNotice(kWaitNoticeZOrder, kTagNoticeLayer, kPanelMiniGameWait, kButtonMiniGameWait,
                      miniGameWaitText(UserDefalutUtil::getInstance()->getMiniGameTime()),
                      NoticeDialog::kTextSize, &ActionChangeLayer::removeDiarog);
}

void ActionChangeLayer::removeDiarog(engine::Ref* sender) {
    // Pressed, it is a button; called on the way to the background, silent.
    if (sender) SoundRoutine::getInstance()->playSoundEffect();
    removeNoTouchLayer();
}

void ActionChangeLayer::miniGameNotification() {
    // The old strip goes first, since two menus under one tag would make a lookup by
    // kTagBottomMenu ambiguous and leave the old buttons on the screen.
    if (getChildByTag(kTagBottomMenu)) removeChildByTag(kTagBottomMenu, true);
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    store->saveToMiniGameCount(MiniGameRules::kPlays);
    // The strip is rebuilt because a button's image is chosen when it is made. true is passed
    // directly, as the stored flag is only set on the next line.
    createActionLayerMenu(true);
    store->saveToisMiniGame(true);
}

// ---- Promotion buttons and the video offer ----------------------------------

void ActionChangeLayer::callToKestranoBannerWithMovie(engine::Ref* sender) {
    AdManager* ads = AdManager::getInstance();
    switch (tagOf(sender)) {
        case kItemMaker:
            GoogleAnalyticsManager::sendEvent(kScreenName, "ゲーム_「楓丸あっぷす」ボタン");
            ads->showSelfAd();
            break;
        case kItemRecommend:
            GoogleAnalyticsManager::sendEvent(kScreenName, "おすすめアプリ_「色々見ている間に」ボタン");
            ads->showAppliPromotion();
            break;
        case kItemSecondOffer:
            GoogleAnalyticsManager::sendEvent(kScreenName, "おすすめアプリ_「落として遊ぶと」ボタン");
            ads->showAdcrops();
            break;
        case kItemVideoOffer:
            GoogleAnalyticsManager::sendEvent(kScreenName, "おすすめアプリ_「動画試聴で空腹に」ボタン");
            // This call does not bring the reward; getTapJoySt() asks for the outcome later. The
            // poll set up below lasts 101 seconds at most: one second of delay, then 100 repeats a
            // second apart.
            ads->showTapJoy();
            // A poll already running keeps going with the repeats it has left.
            schedule(&ActionChangeLayer::getTapJoySt, kPollSeconds, kPollRepeats, kPollSeconds);
            break;
        default:
            // An unknown sender leaves here, so it makes no button sound.
            return;
    }
    SoundRoutine::getInstance()->playSoundEffect();
}

void ActionChangeLayer::getTapJoySt(float) {
    const int status = AdManager::getInstance()->getTapJoySt();
    // With any other status this tick does nothing and the next one asks again. If the repeats run
    // out first, the poll ends without a reward.
    if (status != kVideoStatusWatched && status != kVideoStatusPartly) return;
    if (delegate_) delegate_->doKestranoBannerWithMovieForUpdateProgress();
    SoundRoutine::getInstance()->playSoundEffect();
    // Stops the poll on the first hit. Without this, a status that stays the same would bring the
    // reward again on the next tick.
    unschedule(&ActionChangeLayer::getTapJoySt);
}
