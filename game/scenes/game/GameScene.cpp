/*
 * Builds the main game screen, switches it between the owned dogs and leads out to the other
 * scenes. init loads the sprite frames, lays out back screen, dog, bars and action menu for the
 * stored slot, then starts the one-second timers the store calls for. A switch runs in two halves:
 * doChangeIsScreenDogrun fades the old back screen out and stores the new slot, and
 * spriteMoveFinished swaps the children once the fade ends. selectedSlot_ and the stored back
 * screen must stay equal, because the bar layer reads the stored one. A food on screen blocks both
 * the switch and doSceneChange.
 */
#include "game/scenes/game/GameScene.h"

#include <initializer_list>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionTurnOffTiles.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/DogSlot.h"
#include "game/model/FoodTable.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionChangeLayer.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/DogPlayer2.h"
#include "game/scenes/game/DogPlayer3.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/scenes/minigame/MiniGameScene.h"
#include "game/scenes/setting/SettingScene.h"
#include "game/scenes/shop/ShopScene.h"
#include "game/scenes/title/TitleScene.h"
#include "game/scenes/zukan/ZukanScene.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/NoTouchLayer.h"

// Screens opened from the game screen: each one has its include here and its
// call in doSceneChange.

namespace {

constexpr float kSceneChangeSeconds = 0.5f;
// Used for the fade-out and again for the fade-in, so a full switch takes two seconds, with the
// dog and bars exchanged at the midpoint.
constexpr float kBackScreenFadeSeconds = 1.0f;
constexpr float kTitleTransitionSeconds = 1.5f;

}  // namespace

// Takes a child's tag, since a food on this screen carries its food code as its tag;
// hasFoodOnScreen relies on that.
bool GameScene::isFoodCode(int tag) {
    return FoodTable::findByCode(tag) != nullptr;
}

std::string GameScene::foodFrameForCode(int foodCode) {
    const FoodRow* food = FoodTable::findByCode(foodCode);
    return food ? food->frame : std::string();
}

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

GameScene* GameScene::create() {
    return engine::createNode<GameScene>();
}

// If the layer cannot be created, the scene still comes back, only empty; the result is null only
// when the scene itself fails.
engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    GameScene* layer = create();
    if (scene && layer) {
        layer->setTag(kTagScene);
        scene->addChild(layer);
    }
    return scene;
}

GameScene* GameScene::sharedGameScene() {
    static GameScene* instance = new GameScene();
    return instance;
}

bool GameScene::init() {
    if (!Layer::init()) return false;

    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    SoundRoutine::getInstance()->getBGMwithSoundPreload();
    scheduleUpdate();
    setTextureBacthNode();
    // Must come before defalutBackScreen, which picks its sprite from this list.
    createBackScreenArray();

    selectedSlot_ = 0;
    lastFoodCode_ = 0;
    paramA1_ = paramB1_ = paramA2_ = paramB2_ = paramA3_ = paramB3_ = 0;
    evolvedInThisScreen_ = false;
    adRewardStatus_ = 0;
    miniGameLimitSeconds_ = 0;
    regainSeconds_ = 0;
    // These codes select the notice in showDialogOder and must be set before the login bonus check
    // below passes one of them on.
    miniGameDialogCode_ = 1;
    loginBonusDialogCode_ = 2;
    lineDialogCode_ = 3;
    twitterDialogCode_ = 4;
    facebookDialogCode_ = 5;

    store->isDogReady = true;
    store->isFeedingIdle = true;

    // defalutBackScreen may put selectedSlot_ back to 0 when the stored dog is not owned, so code
    // after it should read the member, not the store value fetched here.
    selectedSlot_ = store->getBackScreen();
    defalutBackScreen(selectedSlot_);
    setMenuButtons();

    // The mini game is either open or closed, and each state has its own timer. When open, the
    // count is read after checkToGameTime, and the regain timer starts only below ten plays: 9
    // starts it, 10 does not. When closed, the limit timer runs instead.
    if (store->getIsMiniGame()) {
        checkToGameTime();
        if (store->getMiniGameCount() <= 9) {
            regainSeconds_ = store->getMiniGameCountUpTime();
            schedule(&GameScene::updateMiniGameCountUpTimer, 1.0f);
        }
    } else {
        miniGameLimitSeconds_ = store->getMiniGameTime();
        schedule(&GameScene::updateMiniGameLimit, 1.0f);
    }

    if (store->getCurrencyIsDiarogShow()) {
        store->loginBonusDialogPending = true;
        // The stored request is cleared before the dialog opens, so the next game screen does not
        // show the same bonus again.
        store->saveToCurrencyPointDiarog(false);
        showDialogOder(loginBonusDialogCode_);
    }

    // Each share kind that may not post yet resumes its cool-down from the stored seconds; a kind
    // that may post stays at 0 without a timer.
    lineSeconds_ = twitterSeconds_ = facebookSeconds_ = 0;
    if (!store->getIsSNS_linePost()) {
        lineSeconds_ = store->getSNS_lineTime();
        schedule(&GameScene::updateSNS_lineTime, 1.0f);
    }
    if (!store->getIsSNS_twitterPost()) {
        twitterSeconds_ = store->getSNS_twitterTime();
        schedule(&GameScene::updateSNS_twitterTime, 1.0f);
    }
    if (!store->getIsSNS_facebookPost()) {
        facebookSeconds_ = store->getSNS_facebookTime();
        schedule(&GameScene::updateSNS_facebookTime, 1.0f);
    }

    setKeypadEnabled(true);
    return true;
}

void GameScene::onEnter() {
    Layer::onEnter();
    GoogleAnalyticsManager::sendAppView("ゲーム画面");
    setTouchEnabled(true);
}

void GameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // A screen pushed over an older game screen comes back by replacing itself
    // with a new one; the older one is dead weight from then on.
    engine::Director::getInstance()->removeScenesBelowRunning();
}

void GameScene::onExit() {
    Layer::onExit();
    unscheduleUpdate();
}

void GameScene::keyBackClicked() {
    AdManager::getInstance()->exitAidView();
    engine::Log::info("exitAidView");
}

// Nothing is done per frame; the screen's timed work runs in callbacks scheduled at their own
// intervals.
void GameScene::update(float) {}

void GameScene::reviewPostCallback(bool posted) {
    reviewPosted_ = posted;
}

// ---- Composition ------------------------------------------------------------

void GameScene::setTextureBacthNode() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("DogEvols11.plist", "DogEvols11.png");
    cache->addSpriteFramesWithFile("DogEvols22.plist", "DogEvols22.png");
    cache->addSpriteFramesWithFile("FoodItems.plist", "FoodItems.png");
}

// The entries stand in slot order but leave no gap for a dog that is not owned, so an index is not
// a slot number; backScreenForSlot translates. The image numbers do not follow the slots either:
// slot 1 uses bs3.png and slot 2 uses bs2.png.
void GameScene::createBackScreenArray() {
    const UserDefalutUtil::BoolMap owned = UserDefalutUtil::getInstance()->getIsDogPlayer();
    // count comes first because at throws on a missing key; a dog without an entry counts as not
    // owned.
    const bool second = owned.count(1) && owned.at(1);
    const bool third = owned.count(2) && owned.at(2);
    backScreenArray_.clear();
    backScreenArray_.emplace_back(engine::Sprite::create("bs1.png"));
    if (second) backScreenArray_.emplace_back(engine::Sprite::create("bs3.png"));
    if (third) backScreenArray_.emplace_back(engine::Sprite::create("bs2.png"));
}

bool GameScene::ownsSlot(int slot) {
    if (slot == 0) return true;
    const UserDefalutUtil::BoolMap owned = UserDefalutUtil::getInstance()->getIsDogPlayer();
    const int key = slot;  // key 1 is the second dog, key 2 the third
    return (slot == 1 || slot == 2) && owned.count(key) && owned.at(key);
}

engine::Sprite* GameScene::backScreenForSlot(int slot) const {
    // The list holds the owned dogs in slot order, so a slot's entry is the
    // number of owned slots before it.
    std::size_t index = 0;
    // With the first and third dog owned, slot 2 counts slot 0, skips slot 1 and gets index 1,
    // which is bs2.png. Ownership is read from the store on each call while the list is built once
    // in init, so a dog granted while this screen stands would need the list rebuilt.
    for (int before = 0; before < slot; ++before) {
        if (ownsSlot(before)) ++index;
    }
    return index < backScreenArray_.size() ? backScreenArray_[index].get() : nullptr;
}

int GameScene::levelOfSlot(int slot) {
    const DogSlot* found = DogSlot::find(slot);
    // The table row holds a pointer to the store's level getter for that dog, called here on the
    // shared store.
    return found ? (UserDefalutUtil::getInstance()->*found->level)() : 0;
}

void GameScene::setWorkingParameters(int slot, int a, int b) {
    // Any slot other than 0 and 1 lands in the third pair, so callers must pass a valid slot.
    int* workingA = slot == 0 ? &paramA1_ : slot == 1 ? &paramA2_ : &paramA3_;
    int* workingB = slot == 0 ? &paramB1_ : slot == 1 ? &paramB2_ : &paramB3_;
    *workingA = a;
    *workingB = b;
}

void GameScene::placeDogForSlot(int slot) {
    switch (slot) {
        case 0:
            setDogSprite();
            break;
        case 1:
            setDog2Sprite();
            break;
        default:
            setDog3Sprite();
            break;
    }
}

void GameScene::defalutBackScreen(int slot) {
    if (!ownsSlot(slot)) {
        // A stored back screen whose dog is not owned (a save edited by hand
        // or from an older build) would leave the screen without a dog; show
        // the first dog instead.
        engine::Log::warning("GameScene: back screen %d has no owned dog; showing slot 0", slot);
        slot = 0;
        selectedSlot_ = 0;
        // The store has to be corrected along with selectedSlot_: the bar layer added below takes
        // its slot from the stored back screen and would otherwise show another dog's values.
        UserDefalutUtil::getInstance()->saveToBackScreen(0);
    }
    currentBackScreen_ = backScreenForSlot(slot);
    placeDogForSlot(slot);
    SoundRoutine::getInstance()->doPlayBGM(levelOfSlot(slot), slot);
    if (currentBackScreen_) {
        currentBackScreen_->setPosition(engine::Director::getInstance()->getVisibleCentre());
        addChild(currentBackScreen_.get(), kZBackScreen, kTagBackScreen);
    }
    setExProgressWithTitles();
}

void GameScene::setExProgressWithTitles() {
    // progressLayer_ is a plain pointer and the child list keeps the layer alive, so whoever
    // removes the layer must also reset the pointer.
    progressLayer_ = ExProgressLayer::create();
    if (!progressLayer_) return;
    addChild(progressLayer_, kZProgressLayer, kTagProgressLayer);
}

void GameScene::setMenuButtons() {
    actionLayer_ = ActionChangeLayer::create();
    if (!actionLayer_) return;
    actionLayer_->setDelegate(this);
    addChild(actionLayer_, kZActionLayer, kTagActionLayer);
}

// Shared by the three dog classes, which each take their own delegate type; the casts in the
// callers choose which base of this screen is handed over. A null dog is skipped, leaving the slot
// without an actor.
template <class Actor, class Delegate>
void GameScene::addDog(Actor* dog, Delegate* delegate, int tag) {
    if (!dog) return;
    dog->setPosition(engine::Director::getInstance()->getVisibleCentre());
    dog->setDelegate(delegate);
    addChild(dog, kZDog, tag);
}

void GameScene::setDogSprite() {
    addDog(DogPlayer::createDogPlayer(UserDefalutUtil::getInstance()->getEvolLevel(), true),
           static_cast<DogPlayerDelegate*>(this), kTagDog1);
}

void GameScene::setDog2Sprite() {
    addDog(DogPlayer2::createDogPlayer2(UserDefalutUtil::getInstance()->getEvol2Level(), true),
           static_cast<DogPlayer2Delegate*>(this), kTagDog2);
}

void GameScene::setDog3Sprite() {
    addDog(DogPlayer3::createDogPlayer3(UserDefalutUtil::getInstance()->getEvol3Level(), true),
           static_cast<DogPlayer3Delegate*>(this), kTagDog3);
}

engine::Node* GameScene::getDogSprite() const {
    return getChildByTag(kTagDog1);
}
engine::Node* GameScene::getDog2Sprite() const {
    return getChildByTag(kTagDog2);
}
engine::Node* GameScene::getDog3Sprite() const {
    return getChildByTag(kTagDog3);
}

// Null when the selected slot's dog is not among the children.
engine::Node* GameScene::dogOnShow() const {
    switch (selectedSlot_) {
        case 0:
            return getDogSprite();
        case 1:
            return getDog2Sprite();
        default:
            return getDog3Sprite();
    }
}

void GameScene::addNotouchLayer() {
    NoTouchLayer::addTo(this);
}

void GameScene::removeNoTouchLayer() {
    NoTouchLayer::removeFrom(this);
}

engine::Node* GameScene::getFood() const {
    return getChildByTag(lastFoodCode_);
}

engine::Node* GameScene::getFoodArray() const {
    return getFood();
}

ExProgressLayer* GameScene::getExProgressLayer() {
    return ExProgressLayer::create();
}

engine::Node* GameScene::getBatchNode() const {
    return getChildByTag(kTagBatchNode);
}

void GameScene::dismissRefarenceModalLayer() {
    if (getChildByTag(kTagModalLayer)) removeChildByTag(kTagModalLayer, true);
}

// Decides by tag alone, so no other child may use a food code. The first dog's tag 10 fits only
// because the codes run 6 to 9 and 11 to 13.
bool GameScene::hasFoodOnScreen() const {
    for (engine::Node* child : getChildren()) {
        if (isFoodCode(child->getTag())) return true;
    }
    return false;
}

// Needed at both ends of a switch, when it is refused and when it has finished. The arrows are
// found by tag inside the action layer's share menu, and a missing layer, menu or item is passed
// over.
void GameScene::enableArrows() {
    if (!actionLayer_) return;
    engine::Node* menu = actionLayer_->getChildByTag(ActionChangeLayer::kTagShareMenu);
    if (!menu) return;
    for (int tag : {ActionChangeLayer::kItemRightArrow, ActionChangeLayer::kItemLeftArrow}) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) item->setEnabled(true);
    }
}

// ---- Back-screen switch -----------------------------------------------------

int GameScene::nextSlot(int slot, int direction, bool second, bool third) {
    if (direction != 0 && direction != 1) return slot;
    const int step = direction == 1 ? 1 : -1;
    // Adding 3 keeps the left side of % from going negative: back from slot 0 gives (0 - 1 + 3) %
    // 3 = 2, and on from slot 2 gives (2 + 1 + 3) % 3 = 0.
    if (second && third) return (slot + step + 3) % 3;
    // With two dogs both arrows lead to the other one, so the direction no longer matters.
    if (second) return slot == 0 ? 1 : 0;
    if (third) return slot == 0 ? 2 : 0;
    return 0;
}

void GameScene::doChangeIsScreenDogrun(int direction) {
    if (hasFoodOnScreen()) {
        enableArrows();
        return;
    }
    // The old bar layer stays on screen during the fade but works on the stored slot, which
    // changes below. A countdown step in that second would run against the new dog.
    if (progressLayer_) progressLayer_->unschedule(&ExProgressLayer::getProvisionalSatietyPercentDown);
    if (currentBackScreen_) {
        // The sequence plays over later frames, so spriteMoveFinished already finds the new slot
        // in selectedSlot_, although it is assigned further down.
        currentBackScreen_->runAction(
            engine::Sequence::create(engine::FadeOut::create(kBackScreenFadeSeconds),
                                     engine::CallFuncN::create(this, &GameScene::spriteMoveFinished)));
    }
    const UserDefalutUtil::BoolMap owned = UserDefalutUtil::getInstance()->getIsDogPlayer();
    selectedSlot_ =
        nextSlot(selectedSlot_, direction, owned.count(1) && owned.at(1), owned.count(2) && owned.at(2));
    UserDefalutUtil::getInstance()->saveToBackScreen(selectedSlot_);
}

void GameScene::spriteMoveFinished(engine::Node* oldBackScreen) {
    // Removing the sprite does not destroy it, since backScreenArray_ holds a reference; it can be
    // shown again on a later switch.
    if (oldBackScreen && oldBackScreen->getParent() == this) removeChild(oldBackScreen, true);
    currentBackScreen_ = backScreenForSlot(selectedSlot_);
    if (currentBackScreen_) {
        currentBackScreen_->setScale(1.0f);
        currentBackScreen_->setPosition(engine::Director::getInstance()->getVisibleCentre());
        // A node can have only one parent, so the sprite is detached before it is added. When only
        // the first dog is owned, the new sprite is the very one that just faded out.
        if (currentBackScreen_->getParent()) currentBackScreen_->removeFromParent();
        addChild(currentBackScreen_.get(), kZBackScreen, kTagBackScreen);
        // Also restores the opacity of a sprite that an earlier switch faded to nothing.
        currentBackScreen_->runAction(engine::FadeIn::create(kBackScreenFadeSeconds));
    }
    // Clears all three dog tags rather than just the previous slot's, and loops because several
    // children can share a tag.
    for (int tag : {kTagDog1, kTagDog2, kTagDog3}) {
        while (engine::Node* dog = getChildByTag(tag)) removeChild(dog, true);
    }
    if (progressLayer_) {
        removeChild(progressLayer_, true);
        progressLayer_ = nullptr;
    }
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // Runs before the dog and the bars are built, so that they start from the store as this call
    // leaves it.
    store->checkTimeSatietyValue();
    placeDogForSlot(selectedSlot_);
    setExProgressWithTitles();
    SoundRoutine::getInstance()->doPlayBGM(levelOfSlot(selectedSlot_), selectedSlot_);
    store->isDogReady = true;
    enableArrows();
}

// ---- Scene changes ----------------------------------------------------------

void GameScene::doSceneChange(int index) {
    // Refused without a sound, unlike an unknown index, which opens nothing but still plays the
    // effect at the end.
    if (hasFoodOnScreen()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* next = nullptr;
    bool push = true;
    switch (index) {
        case 1:
            next = MiniGameScene::createMiniGame();
            break;
        case 2:  // the shop replaces this screen
            next = ShopScene::createShopScene();
            // A replaced game screen is built anew by init on return, which picks up newly granted
            // dogs; the pushed screens leave this one beneath them on the stack.
            push = false;
            break;
        case 3:
            next = ZukanScene::createZukanScene();
            break;
        case 4:
            next = SettingScene::createSttingScene();
            break;
        default:
            break;
    }
    if (next) {
        engine::Scene* transition = engine::TransitionCrossFade::create(kSceneChangeSeconds, next);
        if (push) {
            director->pushScene(transition);
        } else {
            director->replaceScene(transition);
        }
    }
    SoundRoutine::getInstance()->playSoundEffect();
}

engine::Scene* GameScene::makeTitleScene() {
    return TitleScene::createScene();
}

// Replaces the game screen, so there is no way back to this instance; if the title scene cannot be
// made, the screen stays and only the sound plays.
void GameScene::gameEndForTitleScene() {
    engine::Scene* title = makeTitleScene();
    if (title) {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionTurnOffTiles::create(kTitleTransitionSeconds, title));
    }
    SoundRoutine::getInstance()->playSoundEffect();
}
