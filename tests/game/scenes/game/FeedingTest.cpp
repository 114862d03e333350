// The feeding road: the throw, the fetch tick and the booking of a meal.

#include "engine/scene/SpriteFrameCache.h"
#include "game/scenes/game/ActionFoodMenu.h"
#include "tests/game/scenes/game/GameSceneFixture.h"

namespace {

// A level-1 dog of slot 0 with these values, on a screen whose bars hold still.
void setDog(int satiety, int provisional, int experience, int level = 1) {
    UserDefalutUtil* s = UserDefalutUtil::getInstance();
    s->saveToEvolutionLevel(level);
    s->saveToSatietyValue(satiety);
    s->saveToProvisionalSatiety(provisional);
    s->saveToEvolValue(experience);
}

}  // namespace

TEST_F(GameSceneTest, ThrownFrogRaisesProvisionalAtOnceAndTheMealBooksIt) {
    setDog(30, 30, 0);
    store()->saveToPlayer1Params(10, 40);
    ASSERT_NE(open(), nullptr);
    stopCountdown();
    game.audioLines();

    screen->giveFoodRandAnimation(7);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 50);
    EXPECT_EQ(store()->getSatietyValue(), 30);
    engine::Node* food = screen->getChildByTag(7);
    ASSERT_NE(dynamic_cast<ActionFoodMenu*>(food), nullptr);
    EXPECT_EQ(food->getZOrder(), 4);
    EXPECT_EQ(screen->getLastFoodCode(), 7);
    EXPECT_TRUE(screen->isFetchTickScheduled());
    EXPECT_FALSE(store()->isFeedingIdle);

    game.step(0.9);
    EXPECT_EQ(store()->getSatietyValue(), 30);  // the dog starts running at the 1.0 s tick
    game.step(1.0);
    EXPECT_TRUE(foodsOnScreen().empty());
    EXPECT_EQ(store()->getSatietyValue(), 50);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 50);
    EXPECT_EQ(store()->getEvolutionValue(), 2);
    EXPECT_EQ(store()->getPlayer1Parameter(), (UserDefalutUtil::IntMap{{1, 13}, {2, 47}}));
    EXPECT_TRUE(store()->isFeedingIdle);
    EXPECT_TRUE(contains(game.audioLines(), "playEffect food_dog.mp3"));
    EXPECT_EQ(screen->getProgressLayer()->getSatietyText(), "50/100");
    EXPECT_TRUE(screen->isFetchTickScheduled());  // it keeps running for the screen's life
}

TEST_F(GameSceneTest, MealSoundFollowsTheFoodAndTheSwitch) {
    struct Case {
        int code;
        int soundSwitch;
        const char* line;
    };
    for (const Case& c :
         {Case{11, 1, "playEffect kakinFood_dog.mp3"}, Case{13, 1, "playEffect kakinFood_dog.mp3"},
          Case{9, 1, "playEffect food_dog.mp3"}, Case{6, 0, "stopAllEffects"}}) {
        setDog(10, 10, 0);
        store()->saveToSound_toggleSW(c.soundSwitch);
        ASSERT_NE(open(), nullptr);
        screen->giveFoodRandAnimation(c.code);
        game.audioLines();
        screen->eatAnimationFinishCallBack(dynamic_cast<ActionFoodMenu*>(screen->getChildByTag(c.code)));
        EXPECT_TRUE(contains(game.audioLines(), c.line)) << c.code;
    }
}

TEST_F(GameSceneTest, BookingCorrectsSatietyAgainstTheProvisionalValue) {
    struct Case {
        int satiety, provisional, code;  // values when the meal is booked
        int wantSatiety, wantProvisional;
    };
    const Case cases[] = {
        {85, 105, 7, 100, 100},  // above 99: the refresh writes 100 to both
        {85, 100, 6, 100, 100},  // 95 under a full provisional value is topped up
        {85, 99, 6, 95, 99},     // not full: nothing is topped up
        {30, 20, 7, 50, 50},     // the satiety overtook the provisional value
        {30, 60, 7, 50, 60},     // more food is still on its way
    };
    for (const Case& c : cases) {
        setDog(0, 0, 0);
        ASSERT_NE(open(), nullptr);
        stopCountdown();
        screen->giveFoodRandAnimation(c.code);
        setDog(c.satiety, c.provisional, 0);
        screen->eatAnimationFinishCallBack(dynamic_cast<ActionFoodMenu*>(screen->getChildByTag(c.code)));
        EXPECT_EQ(store()->getSatietyValue(), c.wantSatiety) << c.satiety << "/" << c.provisional;
        EXPECT_EQ(store()->getProvisionalSatietyValue(), c.wantProvisional)
            << c.satiety << "/" << c.provisional;
        EXPECT_TRUE(foodsOnScreen().empty());
    }
}

TEST_F(GameSceneTest, LevelEightMealChangesOnlyTheParameters) {
    setDog(40, 60, 123, 8);
    store()->saveToPlayer1Params(100, 10);
    ASSERT_NE(open(), nullptr);
    stopCountdown();
    screen->giveFoodRandAnimation(7);
    setDog(40, 60, 123, 8);
    screen->eatAnimationFinishCallBack(dynamic_cast<ActionFoodMenu*>(screen->getChildByTag(7)));
    EXPECT_EQ(store()->getPlayer1Parameter(), (UserDefalutUtil::IntMap{{1, 103}, {2, 17}}));
    EXPECT_EQ(store()->getSatietyValue(), 40);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 60);
    EXPECT_EQ(store()->getEvolutionValue(), 123);
    EXPECT_EQ(store()->getEvolLevel(), 8);
    EXPECT_TRUE(store()->isDogReady);
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagNoTouch), nullptr);
}

TEST_F(GameSceneTest, EvolutionStartsExactlyAtTheThreshold) {
    // Level 1 needs 10 experience; a frog gives 2.
    struct Case {
        int experience;
        bool evolves;
    };
    for (const Case& c : {Case{8, true}, Case{7, false}}) {
        setDog(10, 10, c.experience);
        ASSERT_NE(open(), nullptr);
        screen->giveFoodRandAnimation(7);
        screen->eatAnimationFinishCallBack(dynamic_cast<ActionFoodMenu*>(screen->getChildByTag(7)));
        EXPECT_EQ(store()->getEvolLevel(), c.evolves ? 2 : 1) << c.experience;
        EXPECT_EQ(store()->getEvolutionValue(), c.evolves ? 0 : 9);
        EXPECT_EQ(store()->isDogReady, !c.evolves);
        EXPECT_EQ(screen->isFetchTickScheduled(), !c.evolves);
        EXPECT_EQ(screen->isEvolvedInThisScreen(), c.evolves);
        EXPECT_EQ(screen->getChildByTag(GameScene::kTagNoTouch) != nullptr, c.evolves);
    }
}

TEST_F(GameSceneTest, TwoFoodsInQuickSuccessionAreFetchedOneAfterTheOther) {
    setDog(10, 10, 0);
    ASSERT_NE(open(), nullptr);
    stopCountdown();
    screen->giveFoodRandAnimation(6);
    screen->giveFoodRandAnimation(9);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 30);
    game.step(0.95);
    // The dog stands in the upper right, outside the lower-left quarter.
    engine::Node* dog = screen->getDogSprite();
    dog->stopAllActions();
    dog->setPosition(600, 1000);
    game.step(0.95);  // the 1.0 s tick sent it to the first food only; the run takes 0.8 s
    EXPECT_EQ(foodsOnScreen(), std::vector<int>{9});
    EXPECT_EQ(store()->getSatietyValue(), 20);
    game.step(2.0);
    EXPECT_TRUE(foodsOnScreen().empty());
    EXPECT_EQ(store()->getSatietyValue(), 30);
}

TEST_F(GameSceneTest, FoodThrownDuringAnEvolutionWaitsForItsEnd) {
    setDog(10, 10, 8);
    ASSERT_NE(open(), nullptr);
    stopCountdown();
    screen->giveFoodRandAnimation(7);
    screen->eatAnimationFinishCallBack(dynamic_cast<ActionFoodMenu*>(screen->getChildByTag(7)));
    ASSERT_EQ(store()->getEvolLevel(), 2);

    screen->giveFoodRandAnimation(6);  // as the tray would, were it not blocked
    game.step(4.0);                    // it has landed and the tick found the dog busy
    EXPECT_EQ(foodsOnScreen(), std::vector<int>{6});
    EXPECT_FALSE(store()->isDogReady);
    game.step(3.0);  // the picture has flown away at 6.8 s
    EXPECT_TRUE(store()->isDogReady);
    EXPECT_TRUE(screen->isFetchTickScheduled());
    game.step(2.0);
    EXPECT_TRUE(foodsOnScreen().empty());
    EXPECT_EQ(store()->getEvolutionValue(), 1);
}

TEST_F(GameSceneTest, UnknownFoodCodeThrowsNothing) {
    setDog(10, 10, 0);
    ASSERT_NE(open(), nullptr);
    for (int code : {0, 5, 14, 19}) {
        screen->giveFoodRandAnimation(code);
        EXPECT_EQ(screen->getChildByTag(code), nullptr) << code;
    }
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 10);
    EXPECT_FALSE(screen->isFetchTickScheduled());
}
