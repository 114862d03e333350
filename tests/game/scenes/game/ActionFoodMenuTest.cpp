/*
 * Tests the thrown food: where it starts, where its random draws make it land, and when it tells
 * its delegate. Entering the scene starts the throw, so delegate and seed must be set before
 * addChild. The main test replays the same lrand48 sequence itself and works out from it the spot
 * and rotation to expect.
 */
#include <cstdlib>

#include "engine/scene/SpriteFrameCache.h"
#include "game/scenes/game/ActionFoodMenu.h"
#include "tests/support/GamePartsFixture.h"

namespace {

class Landing : public ActionFoodDelegate {
  public:
    virtual ~Landing() = default;
    void didFinishFoodAnimationCall() override { ++calls; }
    int calls = 0;
};

class ActionFoodMenuTest : public GamePartsTest {
  protected:
    static ActionFoodMenu* makeFood(const char* frame = "food1.png") {
        return ActionFoodMenu::createFood(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), 7);
    }
};

TEST_F(ActionFoodMenuTest, FoodStartsBelowTheCentre) {
    ActionFoodMenu* food = makeFood("food3.png");
    EXPECT_EQ(food->getPosition(), (engine::Vec2{320, 368}));
    EXPECT_EQ(food->getImageName(), "food3.png");
    // Nothing moves before it is on the stage.
    EXPECT_EQ(food->numberOfRunningActions(), 0u);
}

TEST_F(ActionFoodMenuTest, ThrowLandsByItsDrawsAndTellsAfterTwoPointEightSeconds) {
    // Scales a draw from 0..2^31-1 to a whole number in 0..n-1; a draw of 1073741824 with n = 600
    // gives 300.
    auto u = [](long r, int n) { return static_cast<float>(static_cast<int>(r / 2147483648.0 * n)); };
    enum Branch { BothKept, LowX, LowY, BothLow };
    for (Branch branch : {BothKept, LowX, LowY, BothLow}) {
        SCOPED_TRACE(branch);
        long seed = 1;
        // Six draws at the most go into a throw; the seventh is there to check what comes next.
        long r[7];
        bool lowX = false, lowY = false;
        // Tries seeds until the x and y draws fall short, or not, as this branch wants.
        for (;; ++seed) {
            srand48(seed);
            for (long& value : r) value = lrand48();
            lowX = u(r[2], 600) <= 200;
            lowY = u(r[3], 1000) <= 500;
            if (lowX == (branch == LowX || branch == BothLow) &&
                lowY == (branch == LowY || branch == BothLow))
                break;
        }
        // r1, r2 spin; r3, r4 the spot; one more draw for x, then for y, when short.
        int next = 4;
        // x must take its extra draw before y does. A redrawn x lies in 210..599, a redrawn y in
        // 510..999.
        const float x = lowX ? u(r[next++], 390) + 210 : u(r[2], 600);
        const float y = lowY ? u(r[next++], 490) + 510 : u(r[3], 1000);

        store()->isFeedingIdle = true;
        Landing landing;
        ActionFoodMenu* food = makeFood();
        food->setDelegate(&landing);
        // Seeded again after the search and just before entry, so that the throw starts at r[0].
        srand48(seed);
        scene_->addChild(food, 4, 7);
        EXPECT_FALSE(store()->isFeedingIdle);
        // The generator must stand at r[4] with both kept, r[5] with one short and r[6] with both.
        EXPECT_EQ(lrand48(), r[next]) << "draws used";

        EXPECT_NEAR(timeUntil([&] { return landing.calls > 0; }), ActionFoodMenu::kThrowSeconds, kLag);
        EXPECT_EQ(landing.calls, 1);
        // The two moves of the fall stack: the food ends 200 below the drawn y.
        EXPECT_NEAR(food->getPositionX(), x, 0.01);
        EXPECT_NEAR(food->getPositionY(), y - 200, 0.01);
        EXPECT_GE(food->getPositionX(), 200);
        EXPECT_LT(food->getPositionX(), 600);
        EXPECT_GT(food->getPositionY(), 300);
        EXPECT_LT(food->getPositionY(), 800);
        EXPECT_FLOAT_EQ(food->getScale(), 0.8f);
        EXPECT_NEAR(food->getRotation(), u(r[0], 360) + u(r[1], 180), 0.01);
        // Waits longer than a whole throw to show that the call is not repeated.
        advance(3.0f);
        EXPECT_EQ(landing.calls, 1);
        food->removeFromParent();
    }
}

TEST_F(ActionFoodMenuTest, ThrowWithoutDelegateOrCutShortTellsNobody) {
    Landing landing;
    ActionFoodMenu* unheard = makeFood();
    scene_->addChild(unheard);
    ActionFoodMenu* eaten = makeFood();
    eaten->setDelegate(&landing);
    scene_->addChild(eaten);
    advance(1.5f);
    // Eaten in the air.
    eaten->removeFromParent();
    // 3.5 s in all, past the 2.8 s landing, so the food without a delegate also runs to its end.
    advance(2.0f);
    EXPECT_EQ(landing.calls, 0);
}

}  // namespace
