// The game screen's composition, the back-screen switch and the scene changes.

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/game/scenes/game/GameSceneFixture.h"

namespace {

// A null node gives false, so a missing child fails the check instead of crashing the run. The
// picture name is looked for in the text of describe() with both quotes around it, so "bs1.png"
// does not match a longer name that merely ends in it.
bool shows(engine::Node* node, const std::string& image) {
    return node && node->describe().find("image=\"" + image + "\"") != std::string::npos;
}

}  // namespace

TEST_F(GameSceneTest, BuildsEveryChildWithItsTagAndZOrder) {
    // Nothing is written to the store first, so this is the screen a player without extra dogs
    // gets: slot 0 with bs1.png and the dog under tag 10.
    ASSERT_NE(open(), nullptr);
    struct Child {
        int tag;
        int z;
        const char* type;
    };
    for (const Child& c : {Child{4, 1, "Sprite"}, Child{10, 5, "DogPlayer"}, Child{2, 6, "ExProgressLayer"},
                           Child{3, 7, "ActionChangeLayer"}}) {
        engine::Node* child = screen->getChildByTag(c.tag);
        ASSERT_NE(child, nullptr) << c.tag;
        EXPECT_EQ(child->getZOrder(), c.z) << c.tag;
        EXPECT_STREQ(child->typeName(), c.type);
    }
    EXPECT_TRUE(shows(screen->getChildByTag(4), "bs1.png"));
    EXPECT_EQ(screen->getChildByTag(4)->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(screen->getChildByTag(10)->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(screen->getProgressLayer(), screen->getChildByTag(2));
    // The cast matters: the delegate is held as the ActionChangeDelegate part of the screen, and
    // that base is what the pointers must be compared as.
    EXPECT_EQ(screen->getActionLayer()->getDelegate(), static_cast<ActionChangeDelegate*>(screen));
    // The three sheets are in the frame cache.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(cache->spriteFrameByName("dog1s.png"), nullptr);
    EXPECT_NE(cache->spriteFrameByName("food7.png"), nullptr);
    EXPECT_TRUE(store()->isDogReady);
    EXPECT_TRUE(store()->isFeedingIdle);

    EXPECT_TRUE(contains(game.hostLines(), "sendAppView \"ゲーム画面\""));
    EXPECT_TRUE(contains(game.audioLines(), "playBackgroundMusic level1.mp3"));
    // The Back key has to reach the host as exitAidView without taking the screen down: node 255
    // must still hang under the running scene afterwards.
    game.keyBack();
    EXPECT_TRUE(contains(game.hostLines(), "exitAidView"));
    EXPECT_EQ(game.node("255")->getParent(), engine::Director::getInstance()->getRunningScene());
}

// The list starts with bs1.png and gains a picture for each extra dog owned. Picture numbers do
// not follow the slots: the dog bought as 1 adds bs3.png and the one bought as 2 adds bs2.png, so
// owning both gives bs1, bs3, bs2 in slot order.
TEST_F(GameSceneTest, BackScreenListFollowsTheOwnedDogs) {
    struct Case {
        bool second, third;
        std::vector<std::string> images;
    };
    const Case cases[] = {{false, false, {"bs1.png"}},
                          {true, false, {"bs1.png", "bs3.png"}},
                          {false, true, {"bs1.png", "bs2.png"}},
                          {true, true, {"bs1.png", "bs3.png", "bs2.png"}}};
    for (const Case& c : cases) {
        store()->saveToBuyDogPlayer(c.second, 1);
        store()->saveToBuyDogPlayer(c.third, 2);
        // The list is filled by create() itself, so the screen is never run here. Both purchases
        // have to be in the store before this call.
        GameScene* built = GameScene::create();
        ASSERT_NE(built, nullptr);
        const auto& list = built->getBackScreenArray();
        ASSERT_EQ(list.size(), c.images.size());
        for (std::size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(shows(list[i].get(), c.images[i])) << i;
    }
}

// Slot 2 is stored, but its dog was never bought. The screen must fall back to slot 0 and also
// write the 0 back to the store, so that the two do not disagree afterwards.
TEST_F(GameSceneTest, StoredBackScreenWithoutItsDogShowsTheFirstDog) {
    store()->saveToBackScreen(2);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->getSelectedSlot(), 0);
    EXPECT_NE(screen->getChildByTag(10), nullptr);
    EXPECT_TRUE(shows(screen->getChildByTag(4), "bs1.png"));
    EXPECT_EQ(store()->getBackScreen(), 0);
}

// One press of an arrow: the extra dogs owned, the slot before, the direction and the slot
// expected after. The tag of the expected dog is ten times its slot number plus ten: 10, 20 or 30.
struct ArrowCase {
    bool second, third;
    int from, direction, to;
    int dogTag;
    const char* image;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as ArrowCase.
void PrintTo(const ArrowCase& c, std::ostream* out) {
    *out << "owned(" << c.second << "," << c.third << ") " << c.from << " dir " << c.direction << " -> "
         << c.to;
}

class ArrowTest : public GameSceneTest, public ::testing::WithParamInterface<ArrowCase> {};

// The switch runs in stages. The new slot is stored at once, the old back screen fades while the
// old nodes are still in place, the nodes have been replaced by 1.1 s, and the new back screen is
// fully opaque a second later.
TEST_P(ArrowTest, SwitchesToTheOwnedDogAndRebuildsIt) {
    const ArrowCase& c = GetParam();
    store()->saveToBuyDogPlayer(c.second, 1);
    store()->saveToBuyDogPlayer(c.third, 2);
    store()->saveToBackScreen(c.from);
    store()->saveToEvolution3Level(5);  // its music differs from the first dog's
    ASSERT_NE(open(), nullptr);
    // Held so that the old nodes outlive the switch: a freed address may come back for the new ones.
    const engine::RefPtr<ExProgressLayer> oldBars(screen->getProgressLayer());
    const engine::RefPtr<engine::Node> oldBack(screen->getChildByTag(4));
    // Takes away the music calls made while the screen opened, so the check for level2.mp3 further
    // down can be met by the switch alone.
    game.audioLines();

    screen->doChangeIsScreenDogrun(c.direction);
    // No frame has run yet: the store already names the new slot while the screen still shows the
    // old one.
    EXPECT_EQ(store()->getBackScreen(), c.to);
    game.step(0.5);
    EXPECT_LT(oldBack->getOpacity(), 255);  // fading out
    game.step(0.6);
    EXPECT_EQ(screen->getSelectedSlot(), c.to);
    EXPECT_NE(screen->getProgressLayer(), oldBars.get());
    EXPECT_EQ(oldBars->getParent(), nullptr) << "the old bars left the screen";
    EXPECT_EQ(screen->getChildByTag(2), screen->getProgressLayer());
    EXPECT_NE(screen->getChildByTag(c.dogTag), nullptr);
    // Counts the dogs under all three tags. Finding the expected one is not enough, since the old
    // dog could have been left beside it.
    int dogs = 0;
    for (int tag : {10, 20, 30}) dogs += screen->getChildByTag(tag) ? 1 : 0;
    EXPECT_EQ(dogs, 1);
    EXPECT_TRUE(shows(screen->getChildByTag(4), c.image));
    EXPECT_TRUE(store()->isDogReady);
    if (c.to == 2) {
        EXPECT_TRUE(contains(game.audioLines(), "playBackgroundMusic level2.mp3"));
    }
    game.step(1.0);
    EXPECT_EQ(screen->getChildByTag(4)->getOpacity(), 255);
}

// Direction 1 goes to the next owned slot and 0 to the previous one, wrapping round and passing
// over dogs not owned: with only the third dog, 0 goes straight to 2. With no extra dog, or with
// direction 7, the slot stays as it was, yet the fade and the rebuilding of the nodes are still
// expected.
INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTest,
                         ::testing::Values(ArrowCase{false, false, 0, 1, 0, 10, "bs1.png"},
                                           ArrowCase{false, false, 0, 0, 0, 10, "bs1.png"},
                                           ArrowCase{true, true, 2, 1, 0, 10, "bs1.png"},
                                           ArrowCase{true, true, 0, 0, 2, 30, "bs2.png"},
                                           ArrowCase{true, true, 0, 1, 1, 20, "bs3.png"},
                                           ArrowCase{true, true, 1, 7, 1, 20, "bs3.png"},
                                           ArrowCase{true, false, 1, 1, 0, 10, "bs1.png"},
                                           ArrowCase{true, false, 0, 0, 1, 20, "bs3.png"},
                                           ArrowCase{false, true, 0, 1, 2, 30, "bs2.png"},
                                           ArrowCase{false, true, 2, 0, 0, 10, "bs1.png"}));

TEST_F(GameSceneTest, FoodInTheAirHoldsArrowsAndScreenChanges) {
    // With a second dog owned the arrow would otherwise lead to slot 1, so a stored slot that
    // stays 0 shows that the food held it back.
    store()->saveToBuyDogPlayer(true, 1);
    ASSERT_NE(open(), nullptr);
    screen->giveFoodRandAnimation(6);
    game.audioLines();

    screen->doChangeIsScreenDogrun(1);
    EXPECT_EQ(store()->getBackScreen(), 0);
    screen->doSceneChange(2);
    // The click sound tells whether doSceneChange() got past its check for food in the air;
    // silence means that it turned the request down.
    EXPECT_FALSE(contains(game.audioLines(), "sound.mp3"));

    game.step(4.0);  // eaten
    ASSERT_TRUE(foodsOnScreen().empty());
    // Once the food is eaten the request is accepted and clicks, but code 5 leads to no other
    // scene, so the same screen is still there a few frames later.
    screen->doSceneChange(5);
    EXPECT_TRUE(contains(game.audioLines(), "playEffect sound.mp3"));
    game.step(0.1);
    EXPECT_EQ(game.node("255"), screen);
}

// A pushed scene lies on top of the game screen, which stays on the stack beneath it. Replacing
// the pushed one with a new game screen must also remove the old one, or two game screens would be
// alive: hence a count of 1, not 2.
TEST_F(GameSceneTest, ReturningFromAPushedScreenLeavesOnlyTheNewGameScreen) {
    ASSERT_NE(open(), nullptr);
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(engine::Scene::create());
    game.step(0.1);
    ASSERT_EQ(director->getSceneCount(), 2u);
    director->replaceScene(GameScene::createScene());
    game.step(0.1);
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_NE(dynamic_cast<GameScene*>(game.node("255")), nullptr);
}
