/*
 * Handles the game's launch, its move to the background and its return. Launch sets up the
 * director and picks the first scene from the save store. Going to the background closes open
 * dialogs, stops the animation, writes the store, replaces pending notifications and ends with a
 * sync. Coming back updates the store first and then refreshes the game screen from it, if that
 * screen is showing. The store and the notification service are shared singletons, so the order of
 * calls within each handler matters.
 */
#include "game/app/GameApplication.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/GameNotification.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/LocalNotification.h"
#include "game/bridge/SnsPostResultReceiver.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionChangeLayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/title/TitleScene.h"

namespace {

// The game screen layer when it is the running scene's content layer (its
// last child); null on any other screen.
GameScene* gameScreenOnShow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The empty check must come before back(), which is undefined on an empty container.
    if (!scene || scene->getChildren().empty()) return nullptr;
    // Only the last child is tested, so a layer added to the scene after the game screen makes
    // this return null, and both handlers then skip their screen work.
    return dynamic_cast<GameScene*>(scene->getChildren().back());
}

// No dialog of the game screen may stay open while the player is away.
void closeDialogs(GameScene* screen) {
    // A missing child and a child of another type both give null from the cast, so either way
    // nothing is closed. The caller must pass a non-null screen.
    if (auto* menu = dynamic_cast<ActionChangeLayer*>(screen->getChildByTag(GameScene::kTagActionLayer)))
        menu->removeDiarog();
}

}  // namespace

void GameApplication::connectHostCallbacks() {
    // The lambda captures nothing and looks up the shared layer when a result arrives, so
    // registering it does not create or touch that layer.
    SnsPostResultReceiver::setDefaultHandler([](bool posted, int kind) {
        ActionChangeLayer::sharedActionChangeLayer()->snsPostCallback(posted, kind);
    });
}

bool GameApplication::applicationDidFinishLaunching() {
    // The platform's frontend (window or headless) has given the director its
    // frame before the application is launched; there is no view to attach.
    engine::Director* director = engine::Director::getInstance();
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    director->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                      engine::ResolutionPolicy::NoBorder);
    director->setNoBorderCropLimit(kCropLimitX, kCropLimitY);
    director->setBackdrop(kBackdropImage);
    director->setAnimationInterval(1.0 / 60);
    if (store->isGetFirstStory()) {
        director->runWithScene(TitleScene::createScene());
    } else {
        director->runWithScene(GameScene::createScene());
        // The banners are requested only on this branch; a launch into the title scene shows none
        // from here.
        AdManager::getInstance()->showAd(AdManager::kAdPosition0);
        AdManager::getInstance()->showAd(AdManager::kAdPosition1);
    }
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    if (GameScene* screen = gameScreenOnShow()) closeDialogs(screen);
    engine::Director::getInstance()->stopAnimation();

    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    LocalNotification* notification = LocalNotification::getInstance();
    store->gameLogInWithLogOutTimeResult();
    // Cancelling before showing under the same id keeps a single pending reminder, however often
    // the player leaves.
    notification->cancel(GameNotification::kComeBackId);
    notification->show(GameNotification::kComeBackText, GameNotification::kComeBackDelay,
                       GameNotification::kComeBackId);

    // Read before the store is written below, so the notification's delay is the value from before
    // those writes.
    const int miniGameTime = store->getMiniGameTime();
    // Applies to 9 plays or fewer; at 10 the flag is left as it was.
    if (store->getMiniGameCount() <= 9) store->saveToGameCountUpBackgroundFlug(true);
    if (store->getGameNotifiation_ToggleSW() == 1) {
        // When this is already true, the mini game notification is neither cancelled nor renewed.
        if (!store->getIsMiniGame()) {
            store->saveToisMiniGameDiarog(true);
            notification->cancel(GameNotification::kMiniGameId);
            notification->show(GameNotification::kMiniGameText, miniGameTime, GameNotification::kMiniGameId);
        }
    } else {
        notification->cancel(GameNotification::kMiniGameId);
    }

    const int satiety = store->getSatietyValue();
    const int level = store->getEvolLevel();
    const UserDefalutUtil::BoolMap owned = store->getIsDogPlayer();
    if (store->getSatietyNotification_ToggleSW() == 1) {
        checkToAccountDog2();
        checkToAccountDog3();
        // The first dog has no ownership test, unlike the other two. At satiety 0 the call is
        // skipped, which also leaves any earlier notification under this id untouched.
        if (satiety > 0) renewHungerNotification(GameNotification::kHungryDog1Id, satiety, level);
    } else {
        notification->cancel(GameNotification::kHungryDog1Id);
        if (owned.at(1)) notification->cancel(GameNotification::kHungryDog2Id);
        if (owned.at(2)) notification->cancel(GameNotification::kHungryDog3Id);
    }
    // Every setter has flushed; the process may now be killed at any moment,
    // so what was written must also survive a power loss.
    if (engine::KeyValueStore* saved = engine::KeyValueStore::getInstance()) saved->sync();
}

void GameApplication::applicationWillEnterForeground() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // Both calls come before the reads below, so the play count and satiety values used for the
    // refresh include whatever they store.
    store->isNowTime();
    store->loginBonus();
    engine::Director::getInstance()->startAnimation();

    GameScene* screen = gameScreenOnShow();
    const bool miniGame = store->getIsMiniGame();
    const int plays = store->getMiniGameCount();
    // With every play back the share timers are left as they run.
    const bool allPlaysBack = miniGame && plays == 10;
    // With the flag set and 10 plays, the game time is checked but updateSnsTimer is skipped
    // further down; with 7 plays both can run. Only a set flag with more than 10 plays fails this
    // test.
    if (screen && (allPlaysBack || plays <= 9 || !miniGame)) screen->checkToGameTime();

    const int backScreen = store->getBackScreen();
    // Zero passes, so a dog that has run empty still gets its bar refreshed; the test fails only
    // when all three values are negative.
    const bool anyDogFed =
        store->getSatietyValue() >= 0 || store->getSatiety2Value() >= 0 || store->getSatiety3Value() >= 0;
    if (screen && backScreen >= 0 && backScreen <= 2 && anyDogFed) {
        screen->updateEpProgressBarForground(backScreen);
        if (!allPlaysBack) screen->updateSnsTimer();
    }
}

void GameApplication::checkToAccountDog2() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int satiety = store->getSatiety2Value();
    // Index 1 is the second dog, as slots count from 0.
    if (store->getIsDogPlayer().at(1) && satiety > 0)
        renewHungerNotification(GameNotification::kHungryDog2Id, satiety, store->getEvol2Level());
}

void GameApplication::checkToAccountDog3() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int satiety = store->getSatiety3Value();
    if (store->getIsDogPlayer().at(2) && satiety > 0)
        renewHungerNotification(GameNotification::kHungryDog3Id, satiety, store->getEvol3Level());
}

void GameApplication::renewHungerNotification(int id, int satiety, int level) {
    LocalNotification* notification = LocalNotification::getInstance();
    // The cancel is unconditional, so when hungerDelay gives no value the old notification is gone
    // and none takes its place. The condition tests whether a delay exists, not its size, so a
    // delay of 0 would still be scheduled.
    notification->cancel(id);
    if (const std::optional<int> delay = GameNotification::hungerDelay(satiety, level))
        notification->show(GameNotification::kHungryText, *delay, id);
}
