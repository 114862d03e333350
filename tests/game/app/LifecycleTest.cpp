/*
 * Drives the whole game through launch, background, return and cold restart, and checks what it
 * leaves in the store, asks of the host and shows on screen. Store values are mostly set before
 * the launch, since the launch picks the first screen from them; then the clock moves or frames
 * are stepped. Host calls come back as text lines, and a read returns those gathered since the
 * previous read, so some tests read once just to drop earlier lines. Many expected numbers rest on
 * satiety falling one point per fixed number of seconds, a span that depends on the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/GameHooks.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/app/GameNotification.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/setting/SettingScene.h"
#include "game/scenes/shop/ShopScene.h"
#include "tests/support/GameHarness.h"

namespace {

using Lines = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, std::string>>;

// The come-back reminder, which the background cases expect first whatever the switches say. The
// old one is cancelled before the new one is scheduled under the same id 3; 604800 s is seven
// days.
const std::string kComeBack[] = {"cancelLocalNotification 3",
                                 "showLocalNotification \"わんこが待ってるよ！！\" 604800 3"};

// Builds the exact host line of a hunger reminder. The id tells the dogs apart: 2 is slot 0, 4 the
// slot owned through accountDog2, 5 the one owned through accountDog3.
std::string hungry(int delay, int id) {
    return "showLocalNotification \"おなかがすいているよ！えさをあげてね！\" " + std::to_string(delay) + " " +
           std::to_string(id);
}

// Writes the settings in the order given. A failed ASSERT returns from this helper only, so the
// calling test is marked failed but carries on with the settings that were written.
void apply(GameHarness& game, const Settings& settings) {
    for (const auto& [key, value] : settings) ASSERT_TRUE(game.set(key, value)) << game.lastError();
}

// A page launches the game in steps, a task each: together they start it
// as the whole launch does; a failing step ends it there.
TEST(Launch, StepByStepItStartsAsTheWholeLaunchDoes) {
    using Step = engine::GameHooks::LaunchStep;
    for (const char* story : {"true", "false"}) {
        SCOPED_TRACE(story);
        GameHarness game;
        ASSERT_TRUE(game.set("Story", story)) << game.failure() << game.lastError();
        // The harness prepared the game as `wanko` does; the page starts from nothing.
        game.hooks().shutDown();
        std::vector<std::string> error;
        EXPECT_FALSE(game.hooks().storeLines("Story", &error, nullptr)) << "no store before the steps";
        Step step = Step::More;
        int steps = 0;
        // The bound of 10 ends the loop if a launch keeps answering More. The index passed is 0,
        // 1, 2, and the increment also runs after the call that returns Done, so steps ends as the
        // number of calls made, 3.
        for (; step == Step::More && steps < 10; ++steps)
            step = game.hooks().launchStep(steps, game.saveDir(), game.assetsDir());
        EXPECT_EQ(step, Step::Done) << game.failure();
        EXPECT_EQ(steps, 3);
        game.step(1.0 / 60);
        engine::Node* screen = game.node("#0");
        ASSERT_NE(screen, nullptr) << game.lastError();
        // Wrapping one side in std::string compares the characters; two plain char pointers would
        // compare addresses.
        EXPECT_STREQ(screen->typeName(), story == std::string("true") ? "TitleScene" : "GameScene");
        EXPECT_TRUE(game.hooks().storeLines("Story", &error, nullptr)) << "the store is open";
    }
    GameHarness game;
    game.hooks().shutDown();
    // The very first step must already refuse an asset folder that does not exist, and the failure
    // text must name it.
    EXPECT_EQ(game.hooks().launchStep(0, game.saveDir(), game.saveDir() + "/no-assets"), Step::Failed);
    EXPECT_NE(game.hooks().failure().find("no-assets"), std::string::npos) << game.hooks().failure();
}

// The title asks for the banners itself; the application asks for them only
// after it has run a game screen. Either way they are asked for once.
TEST(Launch, TheStoryFlagChoosesTheFirstScreenAndWhoAsksForBanners) {
    struct Case {
        const char* story;
        const char* screen;
    };
    const Case cases[] = {{"true", "TitleScene"}, {"false", "GameScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        GameHarness game;
        ASSERT_TRUE(game.set("Story", c.story)) << game.failure() << game.lastError();
        ASSERT_TRUE(game.launch()) << game.failure();
        engine::Node* screen = game.node("#0");
        ASSERT_NE(screen, nullptr) << game.lastError();
        EXPECT_STREQ(screen->typeName(), c.screen);
        const Lines host = game.hostLines();
        Lines banners;
        // Only the banner requests are kept, so other host calls of the launch do not matter.
        // Comparing with exactly two lines also proves that neither banner is asked for twice.
        std::copy_if(host.begin(), host.end(), std::back_inserter(banners),
                     [](const std::string& line) { return line.starts_with("showAd"); });
        EXPECT_EQ(banners, (Lines{"showAd 0", "showAd 1"}));
        if (c.screen == std::string("GameScene")) {
            ASSERT_GE(host.size(), 2u);
            // On the game screen the banners must be the last two host lines, which shows that the
            // application asked after the screen had run. For the title no such order is checked.
            EXPECT_EQ(Lines(host.end() - 2, host.end()), banners) << "the banners follow the screen";
        }
        engine::Director* director = engine::Director::getInstance();
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
        EXPECT_EQ(director->getDesignResolutionSize().width, 640);
        EXPECT_EQ(director->getDesignResolutionSize().height, 1136);
    }
}

// Story is left unset here: a new save opens on the title, and merely showing it stores "false",
// before any button is pressed.
TEST(Launch, TheTitleMarksTheStorySeenAndSkipGoesToTheGame) {
    GameHarness game;
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(game.store("Story"), "false");
    ASSERT_TRUE(game.press("#0/6/#0")) << game.lastError();
    game.step(0.6);
    EXPECT_STREQ(game.node("255")->typeName(), "GameScene");
}

// The delay is satiety times the seconds a point lasts at that level: 2 s at level 1 (50 gives
// 100), 2.5 s at level 2 (33 gives 82.5, cut to 82), 6 s at level 8 (50 gives 300).
TEST(HungerDelay, SatietyOverTheStepTimesTheIntervalInSinglePrecisionTruncated) {
    GameHarness game;
    ASSERT_EQ(game.failure(), "");
    struct Case {
        int satiety;
        int level;
        // Empty means that the level has no rate, which differs from 0: an empty stomach at a
        // valid level gives a delay of 0.
        std::optional<int> delay;
    };
    const Case cases[] = {
        {50, 1, 100},
        {50, 8, 300},
        {33, 2, 82},  // 82.5
        {1, 7, 5},
        {0, 4, 0},
        // 16777217 is not a float: single precision gives 2 x 16777216.
        {16777217, 1, 33554432},
        // Beyond the int range of seconds: the longest delay there is.
        {INT_MAX, 8, INT_MAX},
        // No decay rate: no number of seconds at all.
        {50, 0, std::nullopt},
        {50, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameNotification::hungerDelay(c.satiety, c.level), c.delay)
            << "satiety " << c.satiety << " level " << c.level;
    }
}

// Three outcomes are told apart: cancel and schedule when a reminder is due, cancel alone when its
// switch is not 1, and no line at all when the switch is on but nothing is due. An extra dog's
// reminder is touched only if the dog is owned.
TEST(Background, SchedulesAndCancelsWhatTheSwitchesAndTheStoreSay) {
    struct Case {
        const char* name;
        Settings settings;
        Lines after;  // the host lines after the come-back reminder
    };
    // The delays follow each dog's own level: 30 points at level 2 last 75 s (2.5 s each), 40
    // points at level 5 last 160 s (4 s each), and 10 points at level 1 last 20 s.
    const Case cases[] = {
        {"both switches on, the mini game locked, slot 0 at 50 on level 1",
         {{"MiniGameFlug", "false"}, {"MiniGameTime", "420"}, {"MiniGameCount", "0"}, {"SatietyExp", "50"}},
         {"cancelLocalNotification 1", "showLocalNotification \"げいむが、できるようになったよ！！\" 420 1",
          "cancelLocalNotification 2", hungry(100, 2)}},
        {"the mini game available: nothing for id 1; level 8 at 50",
         {{"SatietyExp", "50"}, {"EvolutionLevel", "8"}},
         {"cancelLocalNotification 2", hungry(300, 2)}},
        {"slot 0 empty: nothing for id 2; the owned slots follow their own dogs",
         {{"accountDog2", "true"},
          {"accountDog3", "true"},
          {"Satiety2Exp", "30"},
          {"Evolution2Level", "2"},
          {"Satiety3Exp", "0"}},
         {"cancelLocalNotification 4", hungry(75, 4)}},
        {"slot 2 fed but not owned: nothing for id 5",
         {{"SatietyExp", "10"}, {"Satiety3Exp", "40"}, {"Evolution3Level", "5"}},
         {"cancelLocalNotification 2", hungry(20, 2)}},
        {"slot 0 negative after a share post: nothing for id 2",
         {{"SatietyExp", "-20"}, {"accountDog3", "true"}, {"Satiety3Exp", "40"}, {"Evolution3Level", "5"}},
         {"cancelLocalNotification 5", hungry(160, 5)}},
        {"both switches off, no extra dog",
         {{"GameNotification", "0"}, {"SatietyNotification", "0"}, {"SatietyExp", "50"}},
         {"cancelLocalNotification 1", "cancelLocalNotification 2"}},
        {"both switches off, both extra dogs",
         {{"GameNotification", "0"},
          {"SatietyNotification", "0"},
          {"MiniGameFlug", "false"},
          {"accountDog2", "true"},
          {"accountDog3", "true"},
          {"Satiety2Exp", "50"}},
         {"cancelLocalNotification 1", "cancelLocalNotification 2", "cancelLocalNotification 4",
          "cancelLocalNotification 5"}},
        {"a switch at 2 counts as off",
         {{"GameNotification", "2"}, {"SatietyNotification", "2"}, {"accountDog2", "true"}},
         {"cancelLocalNotification 1", "cancelLocalNotification 2", "cancelLocalNotification 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        apply(game, {{"Story", "false"}});
        apply(game, c.settings);
        ASSERT_TRUE(game.launch()) << game.failure();
        // Drops the host lines of the launch, such as the banner requests, so that the comparison
        // below sees only what going to the background adds.
        game.hostLines();
        game.background();
        Lines expected(std::begin(kComeBack), std::end(kComeBack));
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(game.hostLines(), expected);
    }
}

TEST(Background, ClosesTheGameScreensOpenNoticeSilently) {
    GameHarness game;
    apply(game, {{"Story", "false"}, {"MiniGameFlug", "false"}, {"MiniGameTime", "300"}});
    ASSERT_TRUE(game.launch()) << game.failure();
    // The mini-game button of a locked game says how long to wait.
    ASSERT_TRUE(game.press("255/3/5/1")) << game.lastError();
    game.step(1.0);
    ASSERT_NE(game.node("255/3/111"), nullptr) << "the notice under its touch blocker";
    // Drops the sounds made up to here; the empty list expected below then speaks for the closing
    // alone.
    game.audioLines();
    game.background();
    EXPECT_EQ(game.node("255/3/111"), nullptr);
    EXPECT_EQ(game.audioLines(), Lines{});
}

// The clock is fixed, so the stored logout time can be compared field by field.
TEST(Background, StoresTheLogoutTimeAndTheFlagsTheReturnReads) {
    struct Case {
        Settings settings;
        // Expected "true" only with fewer than 10 plays stored: 9 leaves one to regain, 10 leaves
        // none.
        const char* countUpFlag;
        const char* miniGameDialog;
    };
    const Case cases[] = {
        // Plays missing: regained plays are credited on return.
        {{{"MiniGameCount", "9"}}, "true", "true"},
        {{{"MiniGameCount", "10"}}, "false", "true"},
        // Locked with the switch on: the available dialog is due on return.
        {{{"MiniGameFlug", "false"}, {"MiniGameDiarogFlug", "false"}}, "false", "true"},
        {{{"MiniGameFlug", "false"}, {"MiniGameDiarogFlug", "false"}, {"GameNotification", "0"}},
         "false",
         "false"},
    };
    for (const Case& c : cases) {
        GameHarness game(GameHarness::Options::at("2026-03-05 21:07:09"));
        apply(game, c.settings);
        ASSERT_TRUE(game.launch()) << game.failure();
        game.background();
        EXPECT_EQ(game.store("MiniGameCountupFlug"), c.countUpFlag);
        EXPECT_EQ(game.store("MiniGameDiarogFlug"), c.miniGameDialog);
        // The fields are stored as std::tm counts them, years from 1900 and months from 0: 2026 is
        // 126 and March is 2. They carry no leading zeros, so 21:07:09 reads 21:7:9.
        EXPECT_EQ(game.store("year") + "-" + game.store("month") + "-" + game.store("day") + " " +
                      game.store("hour") + ":" + game.store("min") + ":" + game.store("sec"),
                  "126-2-5 21:7:9");
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    }
}

TEST(Foreground, AccountsForTheTimeAwayAndRestartsTheAnimation) {
    GameHarness game;
    apply(game, {{"Story", "false"}, {"SatietyExp", "100"}, {"ProvisionalSatiety", "100"}});
    ASSERT_TRUE(game.launch()) << game.failure();
    game.away(100);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // Level 1 loses a point every 2 s.
    EXPECT_EQ(game.store("SatietyExp"), "50");
    EXPECT_EQ(game.store("ProvisionalSatiety"), "50");
}

TEST(Foreground, TheGameScreenCountsDownTheLockAsAccountedForTheTimeAway) {
    GameHarness game;
    apply(game, {{"Story", "false"}, {"MiniGameFlug", "false"}, {"MiniGameTime", "300"}});
    ASSERT_TRUE(game.launch()) << game.failure();
    game.away(100);
    // The cast gives null both for a missing node and for another type of screen, so the ASSERT
    // must come before the screen is used.
    auto* screen = dynamic_cast<GameScene*>(game.node("255"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(game.store("MiniGameTime"), "200");
    // The screen holds its own countdown beside the stored one. Both must read 300 - 100 = 200, or
    // the display would disagree with the store after a return.
    EXPECT_EQ(screen->getMiniGameLimitSeconds(), 200);
}

// Away over midnight with the LINE cool-down running out: the login bonus is
// due and the LINE notice pending. With every play back the game screen
// re-reads its timers; with more plays than that (only a store edited under a
// running screen holds them: the screen's start puts them back to 10) it
// re-reads the share state alone.
TEST(Foreground, TheGameScreenReReadsItsTimersAsThePlaysLeftSay) {
    struct Case {
        const char* plays;
        bool loginBonusNotice;
    };
    const Case cases[] = {{"9", true}, {"10", true}, {"11", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plays) + " plays");
        GameHarness game(GameHarness::Options::at("2026-03-05 23:59:00"));
        // The 50 s left of the cool-down are fewer than the 120 s away, and 23:59:00 plus 120 s is
        // 00:01:00 of the next day, so both events fall in the same absence.
        apply(game, {{"Story", "false"}, {"SnsLineFlug", "false"}, {"SnsLineTime", "50"}});
        ASSERT_TRUE(game.launch()) << game.failure();
        apply(game, {{"MiniGameCount", c.plays}});
        game.away(120);
        EXPECT_EQ(game.store("SnsLineFlug"), "true");
        // Neither notice may show after 1.9 s, and those due must be there at 2.1 s, which pins
        // their delay to about two seconds.
        game.step(1.9);
        EXPECT_EQ(game.node("255/950"), nullptr);
        EXPECT_EQ(game.node("255/925"), nullptr);
        game.step(0.2);
        EXPECT_EQ(game.node("255/950") != nullptr, c.loginBonusNotice);
        EXPECT_NE(game.node("255/925"), nullptr) << "the LINE notice";
    }
}

TEST(Foreground, OffTheGameScreenTheTimeIsAccountedAndNoScreenIsAddressed) {
    struct Case {
        const char* name;
        // A function rather than a ready scene: the table is built before any harness exists,
        // while the scene has to be made inside the launched game of its own case.
        engine::Scene* (*make)();
        const char* layer;  // null: the scene has no child
    };
    const Case cases[] = {
        {"shop", [] { return ShopScene::createShopScene(); }, "ShopScene"},
        {"settings", [] { return SettingScene::createSttingScene(); }, "SettingScene"},
        {"a scene with no child", [] { return engine::Scene::create(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        apply(game, {{"Story", "false"}, {"SatietyExp", "100"}, {"ProvisionalSatiety", "100"}});
        ASSERT_TRUE(game.launch()) << game.failure();
        game.runScene(c.make());
        game.away(100);
        EXPECT_EQ(game.store("SatietyExp"), "50");
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Checked first because back() on an empty child list is undefined; the exact count also
        // shows that the return added no child to the scene.
        ASSERT_EQ(scene->getChildrenCount(), c.layer ? 1u : 0u);
        if (c.layer) {
            EXPECT_STREQ(scene->getChildren().back()->typeName(), c.layer);
        }
    }
}

// The two minutes away cross midnight, so the date differs on return even though far less than a
// day has passed.
TEST(Foreground, DueTheNextDayTheLoginBonus) {
    GameHarness game(GameHarness::Options::at("2026-03-05 23:59:00"));
    ASSERT_TRUE(game.launch()) << game.failure();
    game.away(120);
    EXPECT_EQ(game.store("bonus"), "true");
}

TEST(Restart, AColdStartReadsTheStoreAgainAndAccountsFromTheLogoutTime) {
    GameHarness game;
    apply(game, {{"SatietyExp", "100"}, {"ProvisionalSatiety", "100"}, {"EvolutionLevel", "3"}});
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_STREQ(game.node("#0")->typeName(), "TitleScene");
    game.hostLines();  // the title's banners
    game.background();
    // Only the clock moves and no return to the foreground follows, so the restart alone has to
    // account for the 90 s.
    game.clockShift(90);
    // Killed while away: the next start measures from the logout time.
    ASSERT_TRUE(game.restart()) << game.failure();
    EXPECT_STREQ(game.node("#0")->typeName(), "GameScene") << "the story was seen";
    // Level 3 loses a point every 3 s: 90 s cost 30 points, and 100 - 30 = 70.
    EXPECT_EQ(game.store("SatietyExp"), "70");
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    const Lines host = game.hostLines();
    ASSERT_GE(host.size(), 2u);
    // Since the title's banners were read above, the first line left is the one written on going
    // to the background.
    EXPECT_EQ(host.front(), kComeBack[0]) << "calls made before the restart stay readable";
    EXPECT_EQ(Lines(host.end() - 2, host.end()), (Lines{"showAd 0", "showAd 1"}));
}

TEST(Restart, TheWindowKeepsItsFrameAcrossAColdStart) {
    GameHarness game;
    ASSERT_TRUE(game.launch()) << game.failure();
    engine::Director* director = engine::Director::getInstance();
    // Set after the first launch, so the size can only be found later if the restart keeps it.
    director->setFrameSize(450, 900);
    ASSERT_TRUE(game.restart()) << game.failure();
    EXPECT_EQ(director->getFrameSize().width, 450);
    EXPECT_EQ(director->getFrameSize().height, 900);
    // The taller frame shows the design area's whole width (less what no-border
    // may crop off each side), with bands above and below: the relaunched game
    // set its crop limit again.
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 636);
    // The height in design units follows from the visible width: 636 x 900 / 450 = 1272. That is
    // 136 more than the design's 1136, the room taken by the bands.
    EXPECT_FLOAT_EQ(director->getFrameRect().size.height, 1272);
}

}  // namespace
