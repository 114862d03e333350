// The feeding road of the game screen: a food from the tray is thrown, the
// dog on show fetches it at the next tick, eats it and the meal is booked.

#include <vector>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/DogSlot.h"
#include "game/model/FoodTable.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionFoodMenu.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/DogPlayer2.h"
#include "game/scenes/game/DogPlayer3.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/sound/SoundRoutine.h"

namespace {

// The tick is known to the scheduler by this key, so scheduling, stopping and asking must all use
// the same one.
constexpr const char* kFetchTickKey = "didFinishFoodAnimationCall";
constexpr float kFetchTickSeconds = 1.0f;
constexpr float kRunFrameDelay = 0.1f;
// With both run frames found, the animation lasts 2 x 0.1 x 4 = 0.8 seconds. That is longer than
// the move of 0.5, so the dog arrives first and its legs go on for another 0.3 before it eats.
constexpr unsigned kRunLoops = 4;
constexpr float kRunSeconds = 0.5f;

}  // namespace

// Removing the old entry first keeps a single tick under the key, and each new throw starts the
// wait again. The tick doesn't stop itself when the food is gone; bookMeal takes it off when an
// evolution starts.
void GameScene::scheduleFetchTick() {
    unschedule(kFetchTickKey);
    schedule([this](float) { didFinishFoodAnimationCall(); }, kFetchTickKey, kFetchTickSeconds);
}

void GameScene::unscheduleFetchTick() {
    unschedule(kFetchTickKey);
}

bool GameScene::isFetchTickScheduled() const {
    return getScheduler()->isScheduled(kFetchTickKey, const_cast<GameScene*>(this));
}

// First step of a meal. The food becomes a child tagged with its code, and that tag carries it
// through the rest: didFinishFoodAnimationCall finds food by it, and bookMeal looks up the values
// with it. An unknown code leaves everything untouched.
void GameScene::giveFoodRandAnimation(int foodCode) {
    const std::string frameName = foodFrameForCode(foodCode);
    if (frameName.empty()) return;  // not a food of this screen
    lastFoodCode_ = foodCode;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    ActionFoodMenu* food = ActionFoodMenu::createFood(frame, foodCode);
    if (!food) return;
    food->setDelegate(this);
    addChild(food, kZFood, foodCode);
    doCountsFoodToGetFirstParameter(selectedSlot_, foodCode);
    // Committed with the tray's count, which is saved right after the throw.
    UserDefalutUtil::getInstance()->noteFoodThrown(selectedSlot_, foodCode);
    scheduleFetchTick();
}

// Raises only the provisional satiety, at the moment of the throw; the real one follows in
// bookMeal when the food is eaten. With both at 40 and a "sati" of 15, the provisional value is 55
// while the real one is still 40. A food without values adds 0.
void GameScene::doCountsFoodToGetFirstParameter(int slot, int foodCode) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const DogSlot* ops = DogSlot::find(slot);
    if (!ops) return;
    engine::RefPtr<FoodParameterArray> values = store->setParameter(foodCode);
    FoodParameterDict* dict = values ? values->getObjectAtIndex(0) : nullptr;
    const int sati = dict ? dict->intForKey("sati") : 0;
    (store->*ops->saveProvisional)(saturatingAdd((store->*ops->provisional)(), sati));
    if (progressLayer_) progressLayer_->updateProvisionalSatietyBar(slot);
}

// Runs on every tick and sends the dog to food lying on the screen. isFeedingIdle is set first and
// cleared again only when a food is found, so it stays true on a tick that finds none or comes
// while the dog isn't ready.
void GameScene::didFinishFoodAnimationCall() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    store->isFeedingIdle = true;
    if (!store->isDogReady) return;

    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Rect lowerLeft(origin.x, origin.y, visible.width * 0.5f, visible.height * 0.5f);

    // Running an action does not change the children, but keep the walk safe anyway.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        if (!isFoodCode(child->getTag())) continue;
        store->isFeedingIdle = false;
        auto* food = dynamic_cast<ActionFoodMenu*>(child);
        if (!food) return;
        auto* dog = dynamic_cast<engine::Sprite*>(dogOnShow());
        if (!dog) return;

        // The unflipped picture is the one for running left. At equal x the dog keeps the side it
        // faces.
        if (dog->getPositionX() > food->getPositionX()) {
            dog->setFlipX(false);
        } else if (dog->getPositionX() < food->getPositionX()) {
            dog->setFlipX(true);
        }
        dog->stopAllActions();

        const DogSlot* slot = DogSlot::find(selectedSlot_);
        if (!slot) return;
        const UserDefalutUtil::NameMap names = (store->*slot->frames)();
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        std::vector<engine::SpriteFrame*> frames;
        // A missing entry or frame is left out, which shortens the animation but doesn't stop the
        // run.
        for (int entry : {1, 2}) {
            auto it = names.find(entry);
            if (it == names.end()) continue;
            if (engine::SpriteFrame* frame = cache->spriteFrameByName(it->second)) frames.push_back(frame);
        }
        engine::Animation* animation =
            engine::Animation::createWithSpriteFrames(frames, kRunFrameDelay, kRunLoops);
        // Keeps the food alive while the dog runs, even if it's taken off the screen meanwhile.
        // foodCallFunc then sees that its parent is no longer this scene and drops it.
        engine::RefPtr<ActionFoodMenu> target(food);
        dog->runAction(engine::Sequence::create(
            engine::EaseOut::create(
                engine::Spawn::create(engine::Animate::create(animation),
                                      engine::MoveTo::create(kRunSeconds, food->getPosition())),
                1.0f),
            engine::CallFunc::create(this, &GameScene::playerFunc),
            engine::CallFunc::create([this, target]() { foodCallFunc(target.get()); })));

        // Outside the lower left quarter the tick ends with the first food found. Inside it the
        // loop goes on, and a further food stops the run just begun and starts its own.
        if (!lowerLeft.containsPoint(dog->getPosition())) return;
    }
}

void GameScene::playerFunc() {
    if (engine::Node* dog = dogOnShow()) dog->stopAllActions();
}

void GameScene::foodCallFunc(engine::Node* node) {
    auto* food = dynamic_cast<ActionFoodMenu*>(node);
    // A food already booked (or taken off the screen) is not eaten twice.
    if (!food || food->getParent() != this) return;
    engine::Node* dog = dogOnShow();
    if (!dog) return;
    dog->stopAllActions();
    // Each slot has its own dog class and eating method. If the dog on show isn't of the class for
    // its slot, nothing is eaten.
    switch (selectedSlot_) {
        case 0:
            if (auto* actor = dynamic_cast<DogPlayer*>(dog)) actor->eatActionAnimation(food);
            break;
        case 1:
            if (auto* actor = dynamic_cast<DogPlayer2*>(dog)) actor->eatActionAnimation2(food);
            break;
        default:
            if (auto* actor = dynamic_cast<DogPlayer3*>(dog)) actor->eatActionAnimation3(food);
            break;
    }
}

// The three callbacks differ only in the slot they hand to bookMeal.
void GameScene::eatAnimationFinishCallBack(ActionFoodMenu* food) {
    bookMeal(0, food);
}
void GameScene::eatAnimationFinishCallBack2(ActionFoodMenu* food) {
    bookMeal(1, food);
}
void GameScene::eatAnimationFinishCallBack3(ActionFoodMenu* food) {
    bookMeal(2, food);
}

// Turns an eaten food into saved values: parameters at every level, experience and satiety only
// below level 8. Once the experience is enough, it hands over to the evolution. A null food is
// booked under code 0.
void GameScene::bookMeal(int slot, ActionFoodMenu* food) {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const DogSlot* ops = DogSlot::find(slot);
    store->isFeedingIdle = true;
    if (!ops) return;
    const int level = (store->*ops->level)();

    // Read before the food is removed below, since the removal may free it.
    const int foodCode = food ? food->getTag() : 0;
    // Committed with the first value of the meal below.
    store->noteFoodEaten(slot, foodCode);
    engine::RefPtr<FoodParameterArray> values = store->setParameter(foodCode);
    if (food && food->getParent() == this) removeChild(food, true);
    FoodParameterDict* dict = values ? values->getObjectAtIndex(0) : nullptr;
    const int paA = dict ? dict->intForKey("paA") : 0;
    const int paB = dict ? dict->intForKey("paB") : 0;
    const int exp = dict ? dict->intForKey("exp") : 0;
    const int sati = dict ? dict->intForKey("sati") : 0;

    if (store->getSound_ToggleSW()) {
        const FoodRow* eaten = FoodTable::findByCode(foodCode);
        engine::AudioEngine::getInstance()->playEffect(eaten ? eaten->mealSound : "food_dog.mp3");
    } else {
        SoundRoutine::getInstance()->stopSoundEffect();
    }

    UserDefalutUtil::IntMap params = (store->*ops->parameters)();
    const int a1 = saturatingAdd(params[1], paA);
    const int b1 = saturatingAdd(params[2], paB);
    const int a2 = store->getParameterComparedTheSame(true, a1, b1);
    // Compares against a2, the A value already settled by the line before, so the two calls can't
    // be swapped.
    const int b2 = store->getParameterComparedTheSame(false, a2, b1);
    setWorkingParameters(slot, a2, b2);
    (store->*ops->saveParameters)(a2, b2);

    if (level != 8) {
        const int experience = saturatingAdd((store->*ops->experience)(), exp);
        (store->*ops->saveExperience)(experience);

        const int satiety = saturatingAdd((store->*ops->satiety)(), sati);
        (store->*ops->saveSatiety)(satiety);
        const int provisional = (store->*ops->provisional)();
        // The provisional value never stays behind the real one: satiety 60 against 55 saves 60.
        // Above 99 it takes the real value even when that is lower, so 105 against 120 saves 105.
        if (satiety >= provisional || satiety > 99) (store->*ops->saveProvisional)(satiety);
        if (progressLayer_) progressLayer_->updateEvolutionBarWithSatietyBar(selectedSlot_);
        // Uses the provisional value as read before the line above could change it. With satiety
        // 93 and provisional 103, the thrown food already fills the bar, so satiety is rounded up
        // to 100.
        if (provisional >= satiety && provisional > 99 && satiety > 90) {
            (store->*ops->saveSatiety)(100);
            if (progressLayer_) progressLayer_->updateEvolutionBarWithSatietyBar(selectedSlot_);
        }

        if (experience >= store->getEvolutionDictObject(store->convertToStringFromInteger(level))) {
            SoundRoutine::getInstance()->doStopBGM();
            // The dog is marked not ready and the tick stopped before the show starts, so no food
            // is fetched during it. removeShow or doLastSelect brings both back.
            store->isDogReady = false;
            unscheduleFetchTick();
            doChangeEvolutionToDogPlayer();
            // Must follow the call, because showEvolutionDogImage clears the flag.
            evolvedInThisScreen_ = true;
            // Leaves before removeNoTouchLayer, which would take away the blocker holding the
            // picture.
            return;
        }
    }

    removeNoTouchLayer();
    // After an evolution on this screen, each later meal works out the form again from the saved
    // level and parameters and stores its entry 1 as the old frame, or an empty name if there is
    // none.
    if (evolvedInThisScreen_) {
        const UserDefalutUtil::NameMap names = store->doNowWalkDogSpriteFrame(
            (store->*ops->level)(), (store->*ops->parameters)(), (store->*ops->oldFrame)(), slot);
        auto stand = names.find(1);
        (store->*ops->saveOldFrame)(stand != names.end() ? stand->second : std::string());
    }
}
