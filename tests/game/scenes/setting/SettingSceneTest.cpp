/*
 * Drives the settings screen through the test harness and checks what a player would see and hear.
 * A test stores its starting values, opens the screen, presses buttons by their node path, then
 * compares the toggles, the stored strings and the logs of host and audio calls. Reading a log
 * also empties it, so it is read straight after the press it belongs to, or read and dropped
 * beforehand. The countdown tests move time on by stepping the game, mostly to just before or just
 * after a whole second, so the number of ticks is certain.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/setting/SettingScene.h"
#include "game/scenes/title/TitleScene.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;
using Row = SettingScene::SwitchRow;

constexpr const char* kButtonSound = "playEffect sound.mp3 loop=0";

// The order here is shared with kStoreKeys: the flip test uses one index for both arrays, so a row
// added or moved in one must be added or moved in the other.
const Row* const kRows[] = {&SettingScene::kBgmRow, &SettingScene::kSoundRow, &SettingScene::kSatietyRow,
                            &SettingScene::kGameRow};
const char* const kStoreKeys[] = {"BGM", "Sound", "SatietyNotification", "GameNotification"};

// The board sits at "#0/0/1" and the last part is the tag of the row's menu. The ON and OFF paths
// are built from this one, so a change in how the screen nests its nodes is made here for the
// rows.
std::string rowPath(const Row& row) {
    return "#0/0/1/" + std::to_string(row.menuTag);
}
std::string onPath(const Row& row) {
    return rowPath(row) + "/" + std::to_string(row.onTag);
}
std::string offPath(const Row& row) {
    return rowPath(row) + "/" + std::to_string(row.offTag);
}

class SettingSceneTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Stored ahead of any screen, once the base fixture is ready. A fatal failure here makes
        // GoogleTest skip the body of the test.
        ASSERT_TRUE(game.set("Story", "false"));
    }

    // Any stored values first, then the screen on its own scene (in place of
    // the one before, for the cases of a table).
    void open(const Settings& values = {}) {
        openScene(&SettingScene::createSttingScene, values);
        ASSERT_NE(screen(), nullptr);
    }
    // Looked up afresh on each call, because open() may have replaced the scene since the last
    // one. Null when the first node is some other screen.
    SettingScene* screen() { return dynamic_cast<SettingScene*>(game.node("#0")); }

    engine::MenuItemToggle* toggle(const std::string& path) {
        return dynamic_cast<engine::MenuItemToggle*>(game.node(path));
    }
    // The image the toggle shows.
    std::string shown(const std::string& path) {
        // Goes from the toggle to its selected item and on to that item's normal picture. If a
        // link is missing the answer is an empty string, so a comparison with a file name fails
        // with a readable message instead of crashing.
        engine::MenuItemToggle* t = toggle(path);
        auto* item = t ? dynamic_cast<engine::MenuItemSprite*>(t->selectedItem()) : nullptr;
        auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        return sprite ? sprite->getImageName() : "";
    }
    // False also when no menu is found at the path.
    bool menuEnabled(const std::string& path) {
        auto* menu = dynamic_cast<engine::Menu*>(game.node(path));
        return menu && menu->isEnabled();
    }
    void press(const std::string& path) { ASSERT_TRUE(game.press(path)) << game.lastError(); }
};

TEST_F(SettingSceneTest, RowsShowTheStoredSwitches) {
    const struct {
        const char* stored;
        const char* on;
        const char* off;
        unsigned index;
    } cases[] = {
        {"1", "s_SW_on1.png", "s_SW_off2.png", 0},
        {"0", "s_SW_on2.png", "s_SW_off1.png", 1},
        // Not a switch value: shown as on.
        {"7", "s_SW_on1.png", "s_SW_off2.png", 0},
    };
    // Both buttons of a row carry the same selected index: 0 while the setting is on, 1 while it
    // is off. What differs is the picture each shows for that index, so a stored "0" gives index 1
    // twice but s_SW_on2.png on the ON button and s_SW_off1.png on the OFF button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<std::pair<std::string, std::string>> values;
        // All four keys get the same value before the screen is opened, so one opening covers
        // every row for this case.
        for (const char* key : kStoreKeys) values.emplace_back(key, c.stored);
        open(values);
        for (const Row* row : kRows) {
            SCOPED_TRACE(row->text);
            EXPECT_EQ(shown(onPath(*row)), c.on);
            EXPECT_EQ(shown(offPath(*row)), c.off);
            EXPECT_EQ(toggle(onPath(*row))->getSelectedIndex(), c.index);
            EXPECT_EQ(toggle(offPath(*row))->getSelectedIndex(), c.index);
        }
    }
}

TEST_F(SettingSceneTest, FreshInstallShowsEveryRowOnAndSendsTheScreenView) {
    // Empties the host log, so that the next reading holds just what opening the screen sends. The
    // scene is run directly here because the fixture's opening would already have taken that line.
    game.hostLines();
    game.runScene(SettingScene::createSttingScene());
    EXPECT_EQ(game.hostLines(), (Lines{"sendAppView \"そのた画面\""}));
    for (const Row* row : kRows) {
        EXPECT_EQ(shown(onPath(*row)), "s_SW_on1.png") << row->text;
        EXPECT_EQ(shown(offPath(*row)), "s_SW_off2.png") << row->text;
    }
}

TEST_F(SettingSceneTest, EitherButtonFlipsEachRowAndBothButtonsFollow) {
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const Row& row = *kRows[r];
        SCOPED_TRACE(row.text);
        open();
        // ON, OFF, ON, OFF: every press flips the setting.
        const std::string presses[] = {onPath(row), offPath(row), onPath(row), offPath(row)};
        const char* stored[] = {"0", "1", "0", "1"};
        for (int i = 0; i < 4; ++i) {
            press(presses[i]);
            EXPECT_EQ(game.store(kStoreKeys[r]), stored[i]);
            // Derived from the expected string: "1" gives index 0 and "0" gives index 1. Both
            // toggles must agree, whichever of them was pressed.
            const unsigned index = stored[i][0] == '1' ? 0 : 1;
            EXPECT_EQ(toggle(onPath(row))->getSelectedIndex(), index);
            EXPECT_EQ(toggle(offPath(row))->getSelectedIndex(), index);
            EXPECT_EQ(game.hostLines(),
                      (Lines{"sendEvent \"そのた画面\" \"" + std::string(row.analyticsLabel) + "\""}));
        }
        // The other rows are untouched.
        for (std::size_t other = 0; other < std::size(kRows); ++other) {
            // Four presses leave a row at "1", where it began, so rows from earlier rounds also
            // read "1" here.
            if (other != r) {
                EXPECT_EQ(game.store(kStoreKeys[other]), "1");
            }
        }
    }
}

TEST_F(SettingSceneTest, MusicStopsAtOnceAndStartsAgainForTheDogOnShow) {
    open({{"EvolutionLevel", "4"}});
    // The music is on at the start, so pressing ON switches it off. The button sound comes first
    // in the log and the stop follows within the same press.
    press(onPath(SettingScene::kBgmRow));
    EXPECT_EQ(game.audioLines(), (Lines{kButtonSound, "stopBackgroundMusic"}));
    EXPECT_EQ(game.store("BGM"), "0");
    press(offPath(SettingScene::kBgmRow));
    // The track is picked at the moment of switching on, from the level of the dog on show; level
    // 4 gives level2.mp3.
    EXPECT_EQ(game.audioLines(), (Lines{kButtonSound, "playBackgroundMusic level2.mp3 loop=1"}));
    EXPECT_EQ(game.store("BGM"), "1");
}

TEST_F(SettingSceneTest, MusicComesBackAtTheLevelOfTheSecondDogWhenItIsOnShow) {
    // Slot 0 is a level-7 dog of the A6 line; slot 1, on show, is at level 2.
    open({{"accountDog2", "true"},
          {"Screen", "1"},
          {"EvolutionLevel", "7"},
          {"DognameNow1", "dogA7s.png"},
          {"Evolution2Level", "2"}});
    press(onPath(SettingScene::kBgmRow));
    // Drops the calls of the press that switched the music off, so the next comparison sees the
    // second press alone.
    game.audioLines();
    press(onPath(SettingScene::kBgmRow));
    EXPECT_EQ(game.audioLines(), (Lines{kButtonSound, "playBackgroundMusic level1.mp3 loop=1"}));
}

TEST_F(SettingSceneTest, SoundOffSilencesTheNextPressesAndSoundOnIsItselfSilent) {
    open();
    // Switching off: the press still sounds, then every effect stops.
    press(offPath(SettingScene::kSoundRow));
    // The order tells that the button sound is handled while the switch is still on. The same
    // order makes switching on silent further down, since the stored value is still "0" when the
    // sound is due.
    EXPECT_EQ(game.audioLines(), (Lines{kButtonSound, "stopAllEffects"}));
    EXPECT_EQ(game.store("Sound"), "0");
    // The next presses anywhere are silent.
    press(onPath(SettingScene::kSatietyRow));
    EXPECT_EQ(game.audioLines(), (Lines{"stopAllEffects"}));
    // Switching on is silent too; the press after it sounds.
    press(onPath(SettingScene::kSoundRow));
    EXPECT_EQ(game.audioLines(), (Lines{"stopAllEffects"}));
    EXPECT_EQ(game.store("Sound"), "1");
    press(onPath(SettingScene::kSatietyRow));
    EXPECT_EQ(game.audioLines(), (Lines{kButtonSound}));
}

TEST_F(SettingSceneTest, NotificationSwitchesAreOnlyStoredUntilTheNextTripToTheBackground) {
    open();
    press(onPath(SettingScene::kSatietyRow));
    press(onPath(SettingScene::kGameRow));
    EXPECT_EQ(game.store("SatietyNotification"), "0");
    EXPECT_EQ(game.store("GameNotification"), "0");
    EXPECT_EQ(game.audioLines(), (Lines{kButtonSound, kButtonSound}));
    // The two analytics events are the whole host log, so pressing a notification switch asks
    // nothing else of the host.
    EXPECT_EQ(game.hostLines(), (Lines{"sendEvent \"そのた画面\" \"そのた_「つうち_まんぷく度」ボタン\"",
                                       "sendEvent \"そのた画面\" \"そのた_「つうち_げいむ」ボタン\""}));
}

TEST_F(SettingSceneTest, AReplayDisablesTheRowsAndTitleButtonsButNotBack) {
    const struct {
        int menuTag;
        const char* label;
        bool opening;
    } cases[] = {
        {SettingScene::kOpeningMenuTag, "そのた_「はじまり」ボタン", true},
        {SettingScene::kHowToPlayMenuTag, "そのた_「あそびかた」ボタン", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        open();
        press("#0/0/1/" + std::to_string(c.menuTag) + "/#0");
        EXPECT_EQ(game.hostLines(), (Lines{"sendEvent \"そのた画面\" \"" + std::string(c.label) + "\"",
                                           "showAd 0", "showAd 1"}));
        EXPECT_EQ(game.audioLines(), (Lines{kButtonSound}));
        // The title screen is found as a child of the settings screen, not as a scene of its own.
        // That is why the menus beneath have to be disabled while it is up.
        auto* title = dynamic_cast<TitleScene*>(game.node("#0/#1"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->isOpeningOnly(), c.opening);
        // The two modes exclude each other: the opening button gives opening only, the how-to-play
        // button tutorial only.
        EXPECT_EQ(title->isTutorialOnly(), !c.opening);

        for (int tag : {8, 15, 24, 31, 16, 17})
            EXPECT_FALSE(menuEnabled("#0/0/1/" + std::to_string(tag))) << tag;
        // Back (the last child of the board) stays as it was.
        engine::Node* board = game.node("#0/0/1");
        EXPECT_TRUE(dynamic_cast<engine::Menu*>(board->getChildren().back())->isEnabled());

        // A row under the title does not react.
        const unsigned before = toggle(onPath(SettingScene::kBgmRow))->getSelectedIndex();
        // Tapped by position, so the touch has to find its way past the title as a player's would.
        // Half the content size is the centre in the toggle's own space; a 100 by 40 button gives
        // (50, 20), which is then converted to world space.
        engine::Node* on = game.node(onPath(SettingScene::kBgmRow));
        const engine::Vec2 centre = on->convertToWorldSpace(
            engine::Vec2{on->getContentSize().width / 2, on->getContentSize().height / 2});
        game.tap(centre.x, centre.y);
        EXPECT_EQ(toggle(onPath(SettingScene::kBgmRow))->getSelectedIndex(), before);
        EXPECT_EQ(game.store("BGM"), "1");
    }
}

TEST_F(SettingSceneTest, TheGameScreenPushesTheSettingsAndBackCrossFadesIntoANewGameScreen) {
    engine::Director* director = engine::Director::getInstance();
    game.runScene(GameScene::createScene());
    // Held so that the first game screen outlives the change: a freed address may come back for the new one.
    const engine::RefPtr<GameScene> first(dynamic_cast<GameScene*>(game.node("255")));
    ASSERT_TRUE(first);
    first->doSceneChange(4);
    // One frame is enough for the cross fade to become the running scene; the 0.6 seconds after it
    // are enough for the fade to end.
    game.step(1.0 / 60);
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionCrossFade");
    game.step(0.6);
    ASSERT_NE(screen(), nullptr);
    // Two scenes on the stack mean that the settings were pushed and the first game screen still
    // waits underneath.
    EXPECT_EQ(director->getSceneCount(), 2u);
    // Both logs are emptied here, so that what follows belongs to the back button.
    game.hostLines();
    game.audioLines();

    engine::Node* board = game.node("#0/0/1");
    engine::Node* back = board->getChildren().back()->getChildren().front();
    const engine::Vec2 centre = back->convertToWorldSpace(
        engine::Vec2{back->getContentSize().width / 2, back->getContentSize().height / 2});
    game.tap(centre.x, centre.y);
    const Lines host = game.hostLines();
    ASSERT_FALSE(host.empty());
    // The event is looked for at the front and the sound at the end, because building the new game
    // screen may add calls of its own in between.
    EXPECT_EQ(host.front(), "sendEvent \"そのた画面\" \"そのた_「もどる」ボタン\"");
    EXPECT_EQ(game.audioLines().back(), kButtonSound);
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionCrossFade");
    // Still fading after 0.9 seconds and finished after 1.1, which pins the length of the fade to
    // about one second.
    game.step(0.9);
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionCrossFade");
    game.step(0.2);
    auto* fresh = dynamic_cast<GameScene*>(game.node("255"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first.get());
    EXPECT_FALSE(first->isRunning()) << "the first game screen left the stage";
}

TEST_F(SettingSceneTest, TheLockCountsDownEverySecondAndOpensTheMiniGameAtZero) {
    open({{"MiniGameFlug", "false"}, {"MiniGameTime", "3"}, {"MiniGameCount", "0"}});
    EXPECT_EQ(screen()->getLockSecondsLeft(), 3);
    game.step(0.9);
    EXPECT_EQ(game.store("MiniGameTime"), "3");
    // 1.05 seconds in all, so exactly one tick has passed. The next two steps of 1.0 reach 2.05
    // and 3.05, and the third tick brings the count from 1 to zero.
    game.step(0.15);
    EXPECT_EQ(game.store("MiniGameTime"), "2");
    game.step(1.0);
    EXPECT_EQ(game.store("MiniGameTime"), "1");
    EXPECT_EQ(game.node("#0/900"), nullptr);
    game.step(1.0);
    // At zero the lock is opened and its values are set up anew: 600 seconds, 10 plays in
    // MiniGameCount and the flag "true".
    EXPECT_EQ(game.store("MiniGameTime"), "600");
    EXPECT_EQ(game.store("MiniGameCount"), "10");
    EXPECT_EQ(game.store("MiniGameFlug"), "true");
    ASSERT_NE(game.node("#0/900/400"), nullptr);
    EXPECT_EQ(game.node("#0/900")->getZOrder(), 10);
    // Stopped: the stored 600 stays.
    game.step(2.0);
    EXPECT_EQ(game.store("MiniGameTime"), "600");

    // Drops the sounds logged so far, so that closing the notice is compared alone. Its button
    // plays another effect than the usual button sound.
    game.audioLines();
    press("#0/900/400/#1/401");
    EXPECT_EQ(game.audioLines(), (Lines{"playEffect slider_get_pointItem.mp3 loop=0"}));
    EXPECT_EQ(game.node("#0/900"), nullptr);
}

// Time spent in the background while the screen is open is accounted in the
// store on return; the screen's countdown goes on from there instead of
// writing its older count back.
TEST_F(SettingSceneTest, TheLockCountdownKeepsTheTimeSpentAway) {
    struct Case {
        double awaySeconds;
        const char* storedAfterOneTick;
        const char* openAfterOneTick;
        bool notice;
    };
    const Case cases[] = {
        {300, "197", "false", false},  // 498 left, 300 away, one tick
        {700, "600", "true", true},    // the lock ran out while away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        open({{"MiniGameFlug", "false"}, {"MiniGameTime", "500"}, {"MiniGameCount", "0"}});
        // Two ticks take 500 to 498, and the spare 0.05 keeps the step clear of the edge. After
        // the return one more second gives one more tick: 498 - 300 - 1 = 197. Away for 700
        // seconds, the 498 left are used up, so the lock opens instead.
        game.step(2.05);
        ASSERT_EQ(game.store("MiniGameTime"), "498");
        game.away(c.awaySeconds);
        game.step(1.0);
        EXPECT_EQ(game.store("MiniGameTime"), c.storedAfterOneTick);
        EXPECT_EQ(game.store("MiniGameFlug"), c.openAfterOneTick);
        EXPECT_EQ(game.node("#0/900") != nullptr, c.notice);
        // The countdown has stopped once the game is open.
        game.step(2.0);
        if (c.notice) {
            EXPECT_EQ(game.store("MiniGameTime"), "600");
        }
    }
}

TEST_F(SettingSceneTest, NoCountdownWhileTheMiniGameIsOpen) {
    open({{"MiniGameFlug", "true"}, {"MiniGameTime", "3"}});
    // Five seconds would be enough to run a count of 3 down to zero, so an unchanged "3" shows
    // that no countdown is running.
    game.step(5.0);
    EXPECT_EQ(game.store("MiniGameTime"), "3");
    EXPECT_EQ(game.node("#0/900"), nullptr);
}

}  // namespace

// The screen drawn to PNGs in the build folder (setting_*.png), to look at.
TEST_F(SettingSceneTest, Screenshots) {
    // One switch is stored as off, so that both looks of a row are in the picture. With 2 seconds
    // on the lock, the single second stepped next leaves the notice still to come.
    open({{"Sound", "0"}, {"MiniGameFlug", "false"}, {"MiniGameTime", "2"}});
    game.step(1.0);
    ASSERT_TRUE(game.screenshot("setting_switches.png")) << game.lastError();
    game.step(2.2);
    ASSERT_NE(game.node("#0/900"), nullptr);
    ASSERT_TRUE(game.screenshot("setting_notice.png")) << game.lastError();
    // The notice is closed before the opening is started, so that it is not in the last picture.
    press("#0/900/400/#1/401");
    press("#0/0/1/16/#0");
    game.step(1.1);
    ASSERT_TRUE(game.screenshot("setting_opening.png")) << game.lastError();
}
