/*
 * Tests how the dogs pick a walking target, face it, walk in a loop, eat and animate in the
 * collection book. Random targets are made repeatable by seeding lrand48: a test finds a seed,
 * seeds again, and the code under test then draws the same target. Timing is measured by stepping
 * the director frame by frame and noting when a resting dog starts to move. A walk takes 3.5 s and
 * starts every 4 s, so the dog rests for half a second between walks, which is what lets
 * walkStarts tell them apart.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/scenes/game/ActionFoodMenu.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/DogPlayer2.h"
#include "game/scenes/game/DogPlayer3.h"
#include "tests/support/GamePartsFixture.h"

namespace {

// Stands in as delegate for all three dog classes and notes which callback came, as "1", "2" or
// "3", along with the food it was given.
class Recorder : public DogPlayerDelegate, public DogPlayer2Delegate, public DogPlayer3Delegate {
  public:
    virtual ~Recorder() = default;
    void eatAnimationFinishCallBack(ActionFoodMenu* food) override { record("1", food); }
    void eatAnimationFinishCallBack2(ActionFoodMenu* food) override { record("2", food); }
    void eatAnimationFinishCallBack3(ActionFoodMenu* food) override { record("3", food); }

    std::vector<std::string> calls;
    ActionFoodMenu* lastFood = nullptr;

  private:
    void record(const char* which, ActionFoodMenu* food) {
        calls.push_back(which);
        lastFood = food;
    }
};

// Takes the concrete class because setDelegate is called on it before the dog is handed on as a
// plain DogActor.
template <class Dog>
DogActor* withDelegate(Dog* dog, Recorder* recorder) {
    dog->setDelegate(recorder);
    return dog;
}

// A seed whose first walk target satisfies `wanted`.
long seedFor(const std::function<bool(const engine::Vec2&)>& wanted) {
    // Each try seeds the global generator and uses up draws, so callers must seed again with the
    // result before they rely on it.
    for (long seed = 1; seed < 100000; ++seed) {
        srand48(seed);
        if (wanted(DogActor::pickWalkTarget())) return seed;
    }
    // Marks the test as failed but lets it run on with seed 1.
    ADD_FAILURE() << "no seed gives such a target";
    return 1;
}

class DogActorTest : public GamePartsTest {
  protected:
    DogPlayer* showDog(float x = 320, float y = 568) {
        DogPlayer* dog = DogPlayer::createDogPlayer(1, true);
        dog->setPosition(x, y);
        scene_->addChild(dog, 5, 10);
        return dog;
    }
    // The game times (from now) at which the resting dog starts moving,
    // sampled every frame for `seconds`.
    static std::vector<double> walkStarts(engine::Node* dog, float seconds, unsigned* mostActions = nullptr) {
        std::vector<double> starts;
        const double begin = director()->getTotalTime();
        engine::Vec2 last = dog->getPosition();
        // Assumes a dog at rest: one already walking would be counted as a start on the first
        // frame.
        bool moving = false;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            director()->step(kFrame);
            const engine::Vec2 now = dog->getPosition();
            const bool moved = now != last;
            // Counts the change from still to moving, so the many frames of one walk give a single
            // start.
            if (moved && !moving) starts.push_back(director()->getTotalTime() - begin);
            moving = moved;
            last = now;
            // Raises the caller's value and never resets it, so it has to be set beforehand.
            if (mostActions && dog->numberOfRunningActions() > *mostActions)
                *mostActions = dog->numberOfRunningActions();
        }
        return starts;
    }
};

TEST_F(DogActorTest, TargetsStayInTheWalkingArea) {
    // Kept draws give x 151..629 and y 241..799, redrawn ones x 150..599 and y 240..789; the
    // bounds below cover both.
    for (long seed = 1; seed <= 2000; ++seed) {
        srand48(seed);
        const engine::Vec2 target = DogActor::pickWalkTarget();
        ASSERT_GE(target.x, 150) << seed;
        ASSERT_LE(target.x, 630) << seed;
        ASSERT_GE(target.y, 240) << seed;
        ASSERT_LE(target.y, 800) << seed;
    }
}

TEST_F(DogActorTest, TargetDrawsFollowTheirOrder) {
    auto u = [](long r, int n) { return static_cast<float>(static_cast<int>(r / 2147483648.0 * n)); };
    enum Branch { Kept, LowY, LowX };
    for (Branch branch : {Kept, LowY, LowX}) {
        SCOPED_TRACE(branch);
        for (long seed = 1;; ++seed) {
            srand48(seed);
            // Four draws at the most make a target; the fifth shows where the generator stands
            // afterwards.
            long r[5];
            for (long& value : r) value = lrand48();
            const bool lowY = u(r[1], 800) <= 240;
            // y is judged first, so a target with both values short counts as LowY. Either way
            // both coordinates are drawn again, not just the short one.
            const bool lowX = !lowY && u(r[0], 630) <= 150;
            // Skips seeds of another branch; for Kept, both flags must be false.
            if ((branch == LowY) != lowY || (branch == LowX) != lowX) continue;
            // Kept: x from the first draw, y from the second. Otherwise two more
            // draws pick x in 150..600 and y in 240..790.
            const engine::Vec2 expected = branch == Kept
                                              ? engine::Vec2{u(r[0], 630), u(r[1], 800)}
                                              : engine::Vec2{u(r[2], 450) + 150, u(r[3], 550) + 240};
            srand48(seed);
            EXPECT_EQ(DogActor::pickWalkTarget(), expected);
            EXPECT_EQ(lrand48(), branch == Kept ? r[2] : r[4]) << "draws used";
            break;
        }
    }
}

TEST_F(DogActorTest, WalkStepFacing) {
    struct Case {
        const char* name;
        float startX;
        std::function<bool(const engine::Vec2&)> target;
        bool mirrored;
    };
    // The frames face left; mirrored faces right. The dog is 200 wide and the
    // visible area 640, so the edges are x < 200 and x > 440.
    const Case cases[] = {
        {"target to the right", 320, [](const engine::Vec2& t) { return t.x > 320; }, true},
        {"target to the left", 320, [](const engine::Vec2& t) { return t.x < 320; }, false},
        {"left edge wins over a target to the left", 190, [](const engine::Vec2& t) { return t.x < 190; },
         true},
        {"right edge wins over a target to the right", 600, [](const engine::Vec2& t) { return t.x > 600; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DogPlayer* dog = showDog(c.startX);
        // Starts out facing the wrong way, so the check passes only if the step itself turns the
        // dog.
        dog->setFlipX(!c.mirrored);
        // The search has moved the generator on; seeding again makes the walk draw the target that
        // was found.
        srand48(seedFor(c.target));
        dog->walkRandForDogAnimation(0);
        EXPECT_EQ(dog->isFlipX(), c.mirrored);
        EXPECT_FLOAT_EQ(dog->getOwnWidth(), 200);
        dog->removeFromParent();
    }
}

TEST_F(DogActorTest, WalkStepMovesForThreeAndAHalfSecondsToItsTarget) {
    DogPlayer* dog = showDog();
    // Any target will do, so this is seed 1.
    const long seed = seedFor([](const engine::Vec2&) { return true; });
    srand48(seed);
    const engine::Vec2 target = DogActor::pickWalkTarget();
    srand48(seed);
    // Drops the loop begun on entry, leaving this one walk to be timed.
    dog->stopAllActions();
    dog->walkRandForDogAnimation(0);
    // The two frames alternate while it walks: stand, then walk after 0.4 s.
    advance(0.2f);
    EXPECT_EQ(dog->getImageName(), "dog1s.png");
    advance(0.4f);
    EXPECT_EQ(dog->getImageName(), "dog1w.png");
    // The 0.6 s already advanced above is added back to the time measured from here.
    EXPECT_NEAR(timeUntil([&] { return dog->getPosition() == target; }) + 0.6, 3.5, kLag);
}

TEST_F(DogActorTest, WalksStartEveryFourSecondsFromEntry) {
    DogPlayer* dog = showDog();
    // 17 s holds the starts at 4, 8, 12 and 16 s; the next would come at 20.
    const std::vector<double> starts = walkStarts(dog, 17.0f);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 4.0, kLag);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 4.0, kLag);
}

TEST_F(DogActorTest, ReEntryStartsNoSecondLoop) {
    DogPlayer* dog = showDog();
    // A screen pushed over the dog's before its first walk, and popped a
    // second later: the pause resumes where it stood.
    advance(3.0f);
    // 3 s of the 4 s pause have passed. The second spent under the other scene must not count, so
    // 1 s is left after the pop.
    director()->pushScene(engine::Scene::create());
    advance(1.0f);
    EXPECT_FALSE(dog->isRunning());
    // The flag is down after the first entry, so coming back does not ask for another loop.
    EXPECT_FALSE(dog->isStartWalkingOnEnter());
    director()->popScene();
    unsigned most = 0;
    // One loop gives starts at 1, 5, 9 and 13 s within these 14 s.
    const std::vector<double> starts = walkStarts(dog, 14.0f, &most);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 1.0, kLag);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 4.0, kLag);
    // Frame animation, move and the pause of one loop at the most.
    EXPECT_LE(most, 3u);
}

TEST_F(DogActorTest, WalkingSwitchedOffStaysPut) {
    DogPlayer* dog = DogPlayer::createDogPlayer(1, false);
    // Has to come before addChild, as entering is what starts the loop.
    dog->setStartWalkingOnEnter(false);
    dog->setPosition(320, 468);
    scene_->addChild(dog);
    // A walking dog would have started twice in this time, at 4 and 8 s.
    EXPECT_TRUE(walkStarts(dog, 10.0f).empty());
}

TEST_F(DogActorTest, EatingShowsTheEatFrameTellsAtOnceAndWalksASecondLater) {
    // The second and third dog take their frames from these stored names, so they are saved before
    // the dogs are made.
    store()->saveToNowDog2FileName({{1, "dog2s.png"}, {2, "dog2w.png"}, {3, "dog2e.png"}});
    store()->saveToNowDog3FileName({{1, "dog3s.png"}, {2, "dog3w.png"}, {3, "dog3e.png"}});
    Recorder recorder;
    struct Case {
        const char* name;
        std::function<DogActor*()> make;
        // The eat method has a different name in each class; the casts hold because make in the
        // same row built that class.
        std::function<void(DogActor*, ActionFoodMenu*)> eat;
        const char* stand;
        const char* eatFrame;
        const char* call;
    };
    const Case cases[] = {
        {"DogPlayer", [&] { return withDelegate(DogPlayer::createDogPlayer(1, true), &recorder); },
         [](DogActor* dog, ActionFoodMenu* food) { static_cast<DogPlayer*>(dog)->eatActionAnimation(food); },
         "dog1s.png", "dog1e.png", "1"},
        {"DogPlayer2", [&] { return withDelegate(DogPlayer2::createDogPlayer2(1, true), &recorder); },
         [](DogActor* dog, ActionFoodMenu* food) {
             static_cast<DogPlayer2*>(dog)->eatActionAnimation2(food);
         },
         "dog2s.png", "dog2e.png", "2"},
        {"DogPlayer3", [&] { return withDelegate(DogPlayer3::createDogPlayer3(1, true), &recorder); },
         [](DogActor* dog, ActionFoodMenu* food) {
             static_cast<DogPlayer3*>(dog)->eatActionAnimation3(food);
         },
         "dog3s.png", "dog3e.png", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases, so the calls of the previous one are cleared.
        recorder.calls.clear();
        DogActor* dog = c.make();
        EXPECT_EQ(dog->getImageName(), c.stand);
        dog->setPosition(320, 568);
        scene_->addChild(dog);
        ActionFoodMenu* food = ActionFoodMenu::createFood(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("food1.png"), 7);
        // Clears the loop begun on entry, so that the starts timed below come from eating.
        dog->stopAllActions();
        c.eat(dog, food);
        // No frame is stepped between eating and these checks: the new image and the callback must
        // both come within the call itself.
        EXPECT_EQ(dog->getImageName(), c.eatFrame);
        EXPECT_EQ(recorder.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(recorder.lastFood, food);
        // Long enough for the starts at 1.0 and 5.0 s and no further one.
        const std::vector<double> starts = walkStarts(dog, 5.5f);
        ASSERT_FALSE(starts.empty());
        EXPECT_NEAR(starts[0], 1.0, kLag);
        // One loop afterwards: the next step 4.0 s after that.
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_NEAR(starts[1] - starts[0], 4.0, kLag);
        dog->removeFromParent();
    }
}

TEST_F(DogActorTest, EatingWithoutDelegateStillEats) {
    DogPlayer* dog = showDog();
    // Neither a delegate nor a food is given, and the eat frame must show all the same.
    dog->eatActionAnimation(nullptr);
    EXPECT_EQ(dog->getImageName(), "dog1e.png");
}

TEST_F(DogActorTest, CollectionBookAnimationAlternatesWithoutEnd) {
    const UserDefalutUtil::NameMap frames = store()->getZukanDictDog(15);
    ASSERT_EQ(frames.size(), 2u);
    DogPlayer* dog = DogPlayer::createDogPlayer(15, false);
    // Without this the walking loop would start on entry and run alongside the book animation.
    dog->setStartWalkingOnEnter(false);
    scene_->addChild(dog);
    dog->doZukanDogAnimation(15);
    // Each frame shows for 0.5 s, and the samples fall in the middle of one: 0.25 s is frame 1,
    // 0.75 s frame 2.
    advance(0.25f);
    EXPECT_EQ(dog->getImageName(), frames.at(1));
    advance(0.5f);
    EXPECT_EQ(dog->getImageName(), frames.at(2));
    // 60 s is a whole number of 1 s rounds, so the same frame shows again if the animation is
    // still running.
    advance(60.0f);
    EXPECT_EQ(dog->getImageName(), frames.at(2));
    // The change back to frame 1 proves that it had not simply stopped on frame 2.
    advance(0.5f);
    EXPECT_EQ(dog->getImageName(), frames.at(1));
}

}  // namespace
