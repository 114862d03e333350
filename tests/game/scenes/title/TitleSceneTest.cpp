/*
 * Drives the title screen through its opening and tutorial pages with arrow presses and swipes,
 * then checks the page shown, the arrows, the stored Story value and the recorded host and audio
 * calls. The first-start tests work on a title that is the scene's own layer. The replay tests
 * reuse the same fixture but enter from the settings screen, where the title lies one level
 * deeper, so they build their own paths. A turn takes time, so a test has to step past it before
 * it checks the next page. Reading the host or audio lines empties them, so a read whose result is
 * dropped marks where a check begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/scenes/setting/SettingScene.h"
#include "game/scenes/title/TitleScene.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Paths from the running scene, for a title run as the scene's only layer.
constexpr const char* kTitle = "#0";
// A path part with # picks a child by index and a bare number picks it by tag: #0/1 is the child
// tagged 1 of the scene's first child.
constexpr const char* kPage = "#0/1";
constexpr const char* kPrevious = "#0/9";
constexpr const char* kNext = "#0/8";
constexpr const char* kPreviousButton = "#0/9/5";
constexpr const char* kNextButton = "#0/8/4";
constexpr const char* kSkipButton = "#0/6/#0";

// A turn lasts 1.0 s after the frame of the press.
constexpr double kAfterTurn = 1.05;

struct Page {
    const char* image;
    bool previous;
    bool next;
};

// The nine pages of a first start, in order, with the arrows each shows.
const Page kFirstStart[] = {
    {"opening1.png", false, true},     {"opening2.png", true, true},  {"opening3.png", true, true},
    {"tutorial1.png", true, true},     {"tutorial2.png", true, true}, {"tutorial3.png", true, true},
    {"and_tutorial4.png", true, true}, {"tutorial5.png", true, true}, {"tutorial6.png", true, false},
};

// These helpers look nodes up again on each call, because a turn replaces the page sprite and a
// kept pointer could go stale.
class TitleSceneTest : public ScreenFixture {
  protected:
    // A first-start title on its own scene.
    TitleScene* runFirstStart() {
        // Relies on the store still holding Story as true, the state of a fresh harness; a test
        // that sets it to false first would not get a first start.
        game.runScene(TitleScene::createScene());
        return title();
    }

    // Null when the first layer is of another type, so callers assert on the result before using
    // it.
    TitleScene* title() { return dynamic_cast<TitleScene*>(game.node(kTitle)); }
    engine::Node* node(const std::string& path) { return game.node(path); }

    // The page shown, and the pages present (one, outside a turn).
    std::string pageImage() {
        // A missing page, or a node that is no sprite, gives an empty name, so the comparison
        // fails instead of the test crashing.
        auto* page = dynamic_cast<engine::Sprite*>(node(kPage));
        return page ? page->getImageName() : "";
    }
    // Counts by z-order rather than by tag, since two pages stand side by side during a turn and a
    // lookup by tag yields just one. Each comparison adds 0 or 1.
    int pagesPresent(engine::Node* layer) {
        int pages = 0;
        for (engine::Node* child : layer->getChildren()) pages += child->getZOrder() == TitleScene::kZPage;
        return pages;
    }
    // False both for a hidden node and for one that does not exist; a check for false does not
    // tell the two apart.
    bool visible(const std::string& path) {
        engine::Node* n = node(path);
        return n && n->isVisible();
    }

    // Call this only with the turn finished: while pages slide there are two of them and the last
    // check fails. The trace names the expected image, which tells the failing step apart in a
    // loop.
    void expectPage(const Page& page, engine::Node* layer) {
        SCOPED_TRACE(page.image);
        EXPECT_EQ(pageImage(), page.image);
        EXPECT_EQ(visible(kPrevious), page.previous);
        EXPECT_EQ(visible(kNext), page.next);
        EXPECT_EQ(pagesPresent(layer), 1);
    }

    // A failed assertion here leaves only this helper, so the calling test goes on, without the
    // time step.
    void turn(const char* button) {
        ASSERT_TRUE(game.press(button)) << game.lastError();
        game.step(kAfterTurn);
    }
};

TEST_F(TitleSceneTest, FirstStartWalksEightPagesForwardAndEightBack) {
    TitleScene* layer = runFirstStart();
    ASSERT_NE(layer, nullptr);
    game.step(1.0);
    EXPECT_FALSE(layer->isOpeningOnly());
    EXPECT_FALSE(layer->isTutorialOnly());
    EXPECT_TRUE(visible(kSkipButton));
    expectPage(kFirstStart[0], layer);

    // Index i maps to opening page i + 1 for 0 to 2 and to tutorial page i - 2 for 3 to 8. Eight
    // turns from index 0 therefore end on tutorial page 6.
    for (int i = 1; i <= 8; ++i) {
        turn(kNextButton);
        expectPage(kFirstStart[i], layer);
    }
    EXPECT_EQ(layer->getTutorialPage(), 6);
    for (int i = 7; i >= 0; --i) {
        turn(kPreviousButton);
        expectPage(kFirstStart[i], layer);
    }
    // Tutorial page 0 stands for being in the opening, so walking back over the border has to
    // reset it.
    EXPECT_EQ(layer->getOpeningPage(), 1);
    EXPECT_EQ(layer->getTutorialPage(), 0);
}

TEST_F(TitleSceneTest, BackFromTheFirstTutorialPageReturnsToTheLastOpeningPage) {
    TitleScene* layer = runFirstStart();
    // Three turns lead from opening 1 over 2 and 3 to tutorial 1, the first page past the border.
    for (int i = 0; i < 3; ++i) turn(kNextButton);
    ASSERT_EQ(pageImage(), "tutorial1.png");
    turn(kPreviousButton);
    EXPECT_EQ(pageImage(), "opening3.png");
    EXPECT_EQ(layer->getOpeningPage(), 3);
    EXPECT_EQ(layer->getTutorialPage(), 0);
    // And on again from there into the tutorial.
    turn(kNextButton);
    EXPECT_EQ(pageImage(), "tutorial1.png");
}

// Separates what happens while the scene is built (banners, music) from what happens when it
// enters the stage (Story becomes false), so the scene is created and run in two steps here.
TEST_F(TitleSceneTest, FirstStartPlaysTheStoryMusicAsksForBannersAndClearsTheStoryOnEntering) {
    ASSERT_TRUE(game.set("BGM", "0"));
    ASSERT_EQ(game.store("Story"), "true");
    game.hostLines();
    game.audioLines();

    engine::Scene* scene = TitleScene::createScene();
    // Built, not yet on the stage: the story is still unseen.
    EXPECT_EQ(game.store("Story"), "true");
    EXPECT_EQ(game.hostLines(), (Lines{"showAd 0", "showAd 1"}));
    EXPECT_EQ(game.audioLines(), (Lines{"playBackgroundMusic tutorial.mp3 loop=1"}));
    game.runScene(scene);
    EXPECT_EQ(game.store("Story"), "false");
    EXPECT_FALSE(title()->isStoryMode());
}

// Half a second is enough: Story is cleared on entering, not on reaching the last page, and the
// stored value has to survive the restart.
TEST_F(TitleSceneTest, LeavingDuringTheOpeningStartsTheGameNextTime) {
    ASSERT_TRUE(game.launch()) << game.failure();
    ASSERT_NE(title(), nullptr);
    game.step(0.5);
    ASSERT_TRUE(game.restart()) << game.failure();
    ASSERT_NE(game.node("255"), nullptr);
    EXPECT_STREQ(game.node("255")->typeName(), "GameScene");
}

TEST_F(TitleSceneTest, FirstPageFadesInOverOneSecond) {
    runFirstStart();
    game.step(0.5);
    // Halfway through the fade the opacity is about 255 / 2 = 127; the bounds leave room for a few
    // frames either way. The next step brings the total to 1.05 s, past the end.
    const int half = node(kPage)->getOpacity();
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 155);
    game.step(0.55);
    EXPECT_EQ(node(kPage)->getOpacity(), 255);
}

TEST_F(TitleSceneTest, ATurnSlidesThePagesForOneSecondAndIgnoresPressesAndSwipesMeanwhile) {
    TitleScene* layer = runFirstStart();
    game.step(1.0);
    game.audioLines();
    ASSERT_TRUE(game.press(kNextButton)) << game.lastError();
    EXPECT_EQ(game.audioLines(), (Lines{"playEffect sound.mp3 loop=0"}));
    // Input is locked in the same frame as the press, before any time is stepped; otherwise a
    // quick second press could start another turn on top of this one.
    EXPECT_FALSE(dynamic_cast<engine::Menu*>(node(kNext))->isEnabled());
    EXPECT_FALSE(dynamic_cast<engine::Menu*>(node(kPrevious))->isEnabled());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(pagesPresent(layer), 2);

    game.step(0.4);
    // The press succeeds even on a disabled menu, so the proof that it was ignored is the missing
    // sound below and the page at the end, which is the second and not the third.
    ASSERT_TRUE(game.press(kNextButton)) << game.lastError();
    game.swipe(500, 568, 100, 568);
    EXPECT_EQ(game.audioLines(), Lines{});
    game.step(0.28);
    EXPECT_EQ(pagesPresent(layer), 2);

    // The explicit steps add up to 0.68 s at the check above and 0.78 s here, besides any time the
    // press and the swipe take themselves. The turn has to end between the two checks.
    game.step(0.1);
    EXPECT_TRUE(dynamic_cast<engine::Menu*>(node(kNext))->isEnabled());
    EXPECT_TRUE(layer->isTouchEnabled());
    expectPage(kFirstStart[1], layer);
    // The new page stands at the centre of the visible area.
    EXPECT_EQ(node(kPage)->getPosition(), (engine::Vec2{320, 568}));
}

TEST_F(TitleSceneTest, SwipesTurnTowardAShownArrowOnly) {
    TitleScene* layer = runFirstStart();
    game.step(1.0);
    game.audioLines();
    // The finger moves right: back, but opening 1 has no previous arrow.
    game.swipe(100, 568, 500, 568);
    // Waits a whole turn although none is expected, so a turn started by mistake would have
    // changed the page by now.
    game.step(kAfterTurn);
    EXPECT_EQ(game.audioLines(), Lines{});
    expectPage(kFirstStart[0], layer);

    // The finger moves left: on.
    game.swipe(500, 568, 100, 568);
    game.step(kAfterTurn);
    expectPage(kFirstStart[1], layer);
    game.swipe(100, 568, 500, 568);
    game.step(kAfterTurn);
    expectPage(kFirstStart[0], layer);
    // Up and down turn nothing.
    game.swipe(320, 200, 320, 900);
    game.swipe(320, 900, 320, 200);
    game.step(kAfterTurn);
    expectPage(kFirstStart[0], layer);

    // On the last page the next arrow is gone, and so is the left swipe.
    for (int i = 1; i <= 8; ++i) turn(kNextButton);
    // The eight turns each played a sound; drop those lines so that only the swipe can add one.
    game.audioLines();
    game.swipe(500, 568, 100, 568);
    game.step(kAfterTurn);
    EXPECT_EQ(game.audioLines(), Lines{});
    expectPage(kFirstStart[8], layer);
}

TEST_F(TitleSceneTest, SkipHidesItselfAndTurnsTheTilesIntoANewGameScreen) {
    runFirstStart();
    game.step(1.0);
    game.audioLines();
    ASSERT_TRUE(game.press(kSkipButton)) << game.lastError();
    EXPECT_FALSE(visible("#0/6"));
    // Other audio calls may come before the button sound, so only the last line is fixed.
    const Lines audio = game.audioLines();
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.back(), "playEffect sound.mp3 loop=0");
    // The transition is itself the running scene until it ends, which is why the game layer is
    // looked up only after 0.6 s.
    EXPECT_STREQ(engine::Director::getInstance()->getRunningScene()->typeName(), "TransitionTurnOffTiles");
    game.step(0.6);
    ASSERT_NE(game.node("255"), nullptr);
    EXPECT_STREQ(game.node("255")->typeName(), "GameScene");
    EXPECT_EQ(game.store("Story"), "false");
}

// The settings screen's two replay buttons.
class TitleReplayTest : public TitleSceneTest {
  protected:
    static constexpr const char* kReplayTitle = "#0/#1";

    // The base set-up has to run first, as it prepares the game used here. Story is false so that
    // the title opens as a replay and not as a first start.
    void SetUp() override {
        TitleSceneTest::SetUp();
        ASSERT_TRUE(game.set("Story", "false"));
        game.runScene(SettingScene::createSttingScene());
    }

    // Presses the first item of the settings row with this menu tag. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value; callers check for null instead.
    TitleScene* replay(int menuTag) {
        EXPECT_TRUE(game.press("#0/0/1/" + std::to_string(menuTag) + "/#0")) << game.lastError();
        return dynamic_cast<TitleScene*>(game.node(kReplayTitle));
    }

    std::string replayPage() {
        auto* page = dynamic_cast<engine::Sprite*>(node(std::string(kReplayTitle) + "/1"));
        return page ? page->getImageName() : "";
    }
    // Any tag other than kNextItemTag is taken as the previous arrow. The temporary path string
    // lives until turn returns, so passing its c_str() is valid.
    void turnReplay(int itemTag) {
        const int menu =
            itemTag == TitleScene::kNextItemTag ? TitleScene::kNextMenuTag : TitleScene::kPreviousMenuTag;
        turn(
            (std::string(kReplayTitle) + "/" + std::to_string(menu) + "/" + std::to_string(itemTag)).c_str());
    }
    // Needs the background to be present. Counting, rather than looking one up, reveals a second
    // back button added by a page turn.
    int backMenus(TitleScene* layer) {
        int menus = 0;
        for (engine::Node* child : layer->getChildByTag(TitleScene::kBackgroundTag)->getChildren())
            menus += child->getTag() == TitleScene::kBackMenuTag;
        return menus;
    }
};

TEST_F(TitleReplayTest, TutorialOnlyShowsSixPagesWithTheOtherArtOnPageFourAndOneBackButton) {
    TitleScene* layer = replay(SettingScene::kHowToPlayMenuTag);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTutorialOnly());
    game.step(1.0);
    const char* pages[] = {"tutorial1.png",     "tutorial2.png", "tutorial3.png",
                           "and_tutorial4.png", "tutorial5.png", "tutorial6.png"};
    const std::string title = kReplayTitle;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(pages[i]);
        EXPECT_EQ(replayPage(), pages[i]);
        EXPECT_EQ(visible(title + "/9"), i > 0);
        EXPECT_EQ(visible(title + "/8"), i < 5);
        // No turn after the sixth page, since its next arrow is hidden.
        if (i < 5) turnReplay(TitleScene::kNextItemTag);
    }
    EXPECT_EQ(backMenus(layer), 1);
    EXPECT_FALSE(visible(title + "/6"));
}

TEST_F(TitleReplayTest, OpeningOnlyEndsOnOpeningThreeAndBackBuildsANewSettingsScreen) {
    TitleScene* layer = replay(SettingScene::kOpeningMenuTag);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isOpeningOnly());
    EXPECT_EQ(replayPage(), "opening1.png");
    // Two turns reach opening 3. On a first start the next arrow would lead on to tutorial 1 from
    // there; here it has to be hidden.
    turnReplay(TitleScene::kNextItemTag);
    turnReplay(TitleScene::kNextItemTag);
    EXPECT_EQ(replayPage(), "opening3.png");
    EXPECT_FALSE(visible(std::string(kReplayTitle) + "/8"));
    EXPECT_TRUE(visible(std::string(kReplayTitle) + "/9"));
    EXPECT_EQ(backMenus(layer), 1);

    // Held so that the old scene outlives the change: a freed address may come back for the new one.
    const engine::RefPtr<engine::Scene> before(engine::Director::getInstance()->getRunningScene());
    game.audioLines();
    ASSERT_TRUE(game.press(std::string(kReplayTitle) + "/0/7/#0")) << game.lastError();
    // The back menu hides at once, before the scene change has run.
    EXPECT_FALSE(visible(std::string(kReplayTitle) + "/0/7"));
    EXPECT_EQ(game.audioLines(), (Lines{"playEffect sound.mp3 loop=0"}));
    game.step(0.6);
    engine::Scene* after = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(after, before.get());
    EXPECT_FALSE(before->isRunning()) << "the old settings scene left the stage";
    ASSERT_NE(game.node("#0"), nullptr);
    EXPECT_STREQ(game.node("#0")->typeName(), "SettingScene");
    // The new screen's rows react again.
    EXPECT_TRUE(dynamic_cast<engine::Menu*>(game.node("#0/0/1/8"))->isEnabled());
}

}  // namespace
