// The evolution show: picture, bonus dialog, review prompt and the final choice.

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/ui/MenuItem.h"
#include "game/model/DogLineage.h"
#include "game/scenes/game/ActionFoodMenu.h"
#include "game/scenes/title/TitleScene.h"
#include "tests/game/scenes/game/GameSceneFixture.h"

namespace {

// A dog of slot 0 one frog away from its threshold.
void setReadyDog(int level, const std::string& form, int a, int b) {
    UserDefalutUtil* s = UserDefalutUtil::getInstance();
    // Experience needed at each level, looked up as level - 1, so the level passed in must lie in
    // 1 to 8; anything else reads outside the table.
    static const int thresholds[] = {10, 20, 40, 60, 90, 120, 160, 500};
    s->saveToEvolutionLevel(level);
    s->saveToNowDog1FileName(DogLineage::frames(form));
    s->saveToPlayer1Params(a, b);
    // A frog gives 2 experience, so one frog reaches the threshold exactly: level 1 is stored at
    // 10 - 2 = 8 and level 7 at 160 - 2 = 158.
    s->saveToEvolValue(thresholds[level - 1] - 2);
    s->saveToSatietyValue(20);
    s->saveToProvisionalSatiety(20);
}

}  // namespace

// Adds a shortcut to the game screen fixture that books a meal without waiting for it, so a test's
// clock starts at the moment the evolution does.
class EvolutionTest : public GameSceneTest {
  protected:
    // Throws a frog and books it at once.
    void feedFrog() {
        screen->giveFoodRandAnimation(7);
        // The food is a child of the screen tagged with its code, 7 for the frog. Handing it
        // straight to the callback skips the landing and the dog's run, so a threshold reached
        // here changes the level before the call returns.
        screen->eatAnimationFinishCallBack(dynamic_cast<ActionFoodMenu*>(screen->getChildByTag(7)));
    }
    // Searches anew on each call and gives null once the picture has been removed, so don't keep
    // the pointer across a step.
    engine::Node* picture() { return game.node("255/111/200"); }
};

TEST_F(EvolutionTest, FirstEvolutionShowsThePictureThenTheBonusDialog) {
    setReadyDog(1, "1", 0, 0);
    ASSERT_NE(open(), nullptr);
    // Reads away the sounds of opening the screen, so that the list taken after the meal starts
    // with the show.
    game.audioLines();
    feedFrog();

    EXPECT_EQ(store()->getEvolLevel(), 2);
    EXPECT_EQ(store()->getEvolutionValue(), 0);
    EXPECT_EQ(store()->getNowDog1FileName(), DogLineage::frames("2"));
    EXPECT_TRUE(store()->getUserEvolutionCollection()[2]);
    // The 500 bonus tickets are in the store as soon as the meal is booked, well before the dialog
    // appears.
    EXPECT_EQ(store()->getCurrencyValue(), 1000);
    const std::vector<std::string> audio = game.audioLines();
    // The music stops for the show and the new level's music (that of levels 1 to 3) starts.
    const auto stop = std::find(audio.begin(), audio.end(), "stopBackgroundMusic");
    ASSERT_NE(stop, audio.end());
    EXPECT_TRUE(contains(audio, "playEffect shinka.mp3"));
    // The search begins at the stop, so the same music started earlier, while the screen opened,
    // cannot satisfy it.
    EXPECT_TRUE(contains({stop, audio.end()}, "playBackgroundMusic level1.mp3"));

    ASSERT_NE(picture(), nullptr);
    EXPECT_TRUE(picture()->describe().find("shinkaDog2.png") != std::string::npos);
    EXPECT_FLOAT_EQ(picture()->getScale(), 0.1f);
    EXPECT_EQ(picture()->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagNoTouch)->getZOrder(), 8);
    EXPECT_EQ(screen->getProgressLayer()->getEvolutionText(), "0/20");

    game.step(2.4);  // jumped in; waits 3.0 s before flying away
    EXPECT_FLOAT_EQ(picture()->getScale(), 1.0f);
    // 6.7 s in total, just short of the 6.8 s at which the picture is gone, so the dialog must not
    // be there yet and the dog must still be busy.
    game.step(4.3);
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagEvolutionBonusLayer), nullptr);
    EXPECT_FALSE(store()->isDogReady);
    game.step(0.2);  // 6.9 s: the show has ended
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagNoTouch), nullptr);
    engine::Node* bonus = screen->getChildByTag(GameScene::kTagEvolutionBonusLayer);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getZOrder(), 10);
    EXPECT_NE(bonus->getChildByTag(GameScene::kTagEvolutionBonusPanel), nullptr);
    EXPECT_TRUE(store()->isDogReady);
    const std::vector<std::string> bars = game.tree("255/2/10");
    ASSERT_FALSE(bars.empty());
    EXPECT_NE(bars[0].find("text=\" 1000 枚\""), std::string::npos);

    // Nothing is pressed here: the bonus dialog has to close by itself within this time.
    game.step(4.2);
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagEvolutionBonusLayer), nullptr);
    EXPECT_FALSE(contains(game.hostLines(), "showReview"));
}

TEST_F(EvolutionTest, ReviewPromptFollowsTheBonusOfLevelSeven) {
    struct Case {
        int level;
        const char* form;
        bool review;
    };
    // Neighbouring levels pin the condition: 6 to 7 brings the prompt, 5 to 6 does not. The case
    // without a prompt runs second, so it also needs the first case's host line to be gone from
    // the list by then.
    for (const Case& c : {Case{6, "A6", true}, Case{5, "A5", false}}) {
        setReadyDog(c.level, c.form, 80, 10);
        ASSERT_NE(open(), nullptr);
        feedFrog();
        ASSERT_EQ(store()->getEvolLevel(), c.level + 1);
        // Long enough for the 6.8 s show and for the bonus dialog after it to close.
        game.step(11.0);
        EXPECT_EQ(screen->getChildByTag(GameScene::kTagEvolutionBonusLayer), nullptr);
        EXPECT_EQ(contains(game.hostLines(), "showReview"), c.review) << c.level;
    }
}

TEST_F(EvolutionTest, FinalFormWaitsForItsCloseButtonThenOffersARestart) {
    setReadyDog(7, "A7", 80, 10);
    ASSERT_NE(open(), nullptr);
    feedFrog();
    ASSERT_EQ(store()->getEvolLevel(), 8);
    EXPECT_EQ(store()->getCurrencyValue(), 1000);
    // No bonus dialog follows this evolution, so the count on the bars shows the 500 at once.
    const std::vector<std::string> bars = game.tree("255/2/10");
    ASSERT_FALSE(bars.empty());
    EXPECT_NE(bars[0].find("text=\" 1000 枚\""), std::string::npos) << bars[0];
    // Well past the 6.8 s that end an earlier evolution's show, so a picture still present is
    // waiting for its button.
    game.step(10.0);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagEvolutionBonusLayer), nullptr);
    engine::Node* close = game.node("255/111/200/201");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->describe().find("enabled=1") != std::string::npos, true);

    ASSERT_TRUE(game.press("255/111/200/201/#0")) << game.lastError();
    // Still inside the 0.5 s pause after the press. The next step brings the total to 2.1 s, just
    // past the 2.0 s of pause and flight.
    game.step(0.4);
    EXPECT_NE(picture(), nullptr);
    game.step(1.7);  // 0.5 s pause and 1.5 s flight
    EXPECT_EQ(picture(), nullptr);
    EXPECT_NE(game.node("255/111/100/300"), nullptr);
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagEvolutionBonusLayer), nullptr);
    EXPECT_FALSE(store()->isDogReady);
}

TEST_F(EvolutionTest, NoAtTheFinalChoiceKeepsTheDogAndFetchesWaitingFood) {
    setReadyDog(7, "A7", 80, 10);
    ASSERT_NE(open(), nullptr);
    feedFrog();
    screen->giveFoodRandAnimation(6);
    game.step(3.0);
    ASSERT_TRUE(game.press("255/111/200/201/#0"));
    game.step(2.5);
    // Taken before the waiting food is eaten, because a meal at level 8 must leave the experience
    // as it is.
    const int experience = store()->getEvolutionValue();
    ASSERT_NE(game.node("255/111/100/300"), nullptr);
    // The food has been lying there for 5.5 s; the dog stays busy until the choice is answered, so
    // nothing has fetched it.
    ASSERT_EQ(foodsOnScreen(), std::vector<int>{6});

    ASSERT_TRUE(game.press("255/111/100/300/#1/302")) << game.lastError();
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagNoTouch), nullptr);
    EXPECT_TRUE(store()->isDogReady);
    game.step(2.0);
    EXPECT_TRUE(foodsOnScreen().empty());
    EXPECT_EQ(store()->getEvolLevel(), 8);
    EXPECT_EQ(store()->getEvolutionValue(), experience);
}

TEST_F(EvolutionTest, YesAtTheFinalChoiceStartsTheDogOver) {
    setReadyDog(7, "A7", 80, 10);
    ASSERT_NE(open(), nullptr);
    feedFrog();
    game.step(3.0);
    ASSERT_TRUE(game.press("255/111/200/201/#0"));
    game.step(2.5);
    // Taken before the answer, since the collection and the tickets must come through the restart
    // unchanged.
    const auto collection = store()->getUserEvolutionCollection();
    const int tickets = store()->getCurrencyValue();
    store()->saveToIsFirstStory(false);

    ASSERT_TRUE(game.press("255/111/100/300/#1/301")) << game.lastError();
    EXPECT_EQ(store()->getEvolLevel(), 1);
    EXPECT_EQ(store()->getEvolutionValue(), 0);
    EXPECT_EQ(store()->getSatietyValue(), 0);
    EXPECT_EQ(store()->getProvisionalSatietyValue(), 0);
    EXPECT_EQ(store()->getPlayer1Parameter(), (UserDefalutUtil::IntMap{{1, 0}, {2, 0}}));
    EXPECT_EQ(store()->getNowDog1FileName(), DogLineage::frames("1"));
    // The story flag set again makes the title that turns in a first start
    // (with its skip button); the title clears the flag as it enters.
    auto* tiles = dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(tiles, nullptr);
    engine::Node* title = tiles->getInScene()->getChildren().front();
    EXPECT_STREQ(title->typeName(), "TitleScene");
    EXPECT_NE(title->getChildByTag(TitleScene::kSkipMenuTag), nullptr);
    EXPECT_FALSE(store()->isGetFirstStory());
    EXPECT_EQ(store()->getUserEvolutionCollection(), collection);
    EXPECT_EQ(store()->getCurrencyValue(), tickets);
    EXPECT_EQ(screen->getChildByTag(GameScene::kTagNoTouch), nullptr);
    EXPECT_NE(screen->getChildByTag(10), nullptr);
}

TEST_F(EvolutionTest, UndecidedBranchKeepsTheCurrentForm) {
    // From level 5 the larger of A and B decides the form; a tie decides nothing.
    setReadyDog(4, "4", 50, 50);
    ASSERT_NE(open(), nullptr);
    // Called directly instead of feeding a frog, which adds 3 to A and 7 to B: 50/50 would become
    // 53/57 and the tie would be gone.
    screen->doChangeEvolutionToDogPlayer();
    EXPECT_EQ(store()->getEvolLevel(), 5);
    EXPECT_EQ(store()->getNowDog1FileName(), DogLineage::frames("4"));
    ASSERT_NE(picture(), nullptr);
    EXPECT_NE(picture()->describe().find("shinkaDog4.png"), std::string::npos);
}
