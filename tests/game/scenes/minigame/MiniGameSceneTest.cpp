/*
 * Plays the slider mini game headless and checks what each step leaves in the store, the node tree
 * and the logs of host and audio calls. A test sets the stored count of tries first, then open()
 * builds the screen from it. One press on the toggle starts the thumb, the next stops it and pays
 * tickets at once, and stepping the clock past the end of the try books the used try. Reading the
 * host or audio lines also takes them, so a check sees only the calls made since the last read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/minigame/MiniGameScene.h"
#include "tests/support/ScreenFixture.h"

namespace {

// Paths from the running scene: the layer, then background 0 > board 1 > ...
const char* const kLayer = "#0";
const char* const kBoard = "#0/0/1";
const char* const kSlider = "#0/0/1/2";
// The thumb is a child of the slider, so its y is a height on the slider, in the same units as the
// zone table below.
const char* const kThumb = "#0/0/1/2/3";
const char* const kToggle = "#0/0/1/4/#0";
const char* const kBack = "#0/0/1/6/#0";
const char* const kTriesLabel = "#0/0/1/8";

// These lines are compared whole, so the Japanese text must match to the character. The quoted
// names mean the game screen, its "move, stop" button and its "back" button.
const std::string kScreenView = "sendAppView \"げいむ画面\"";
const std::string kPlayEvent = "sendEvent \"げいむ画面\" \"げいむ_「うごく、とまる」ボタン\"";
const std::string kBackEvent = "sendEvent \"げいむ画面\" \"げいむ_「もどる」ボタン\"";
const std::string kButtonSound = "playEffect sound.mp3 loop=0";
// The one looping sound here: it needs a stopEffect with its own id, which the Stop press is
// checked for.
const std::string kRunSound = "playEffect slider_ing.mp3 loop=1";
const std::string kPointSound = "playEffect slider_get_pointItem.mp3 loop=0";
const std::string kNoPointSound = "playEffect slider_no_point.mp3 loop=0";
// The score sprite of each payout.
const std::map<int, std::string> kScoreImages = {
    {0, "m_score0.png"}, {50, "m_score50.png"}, {100, "m_score100.png"}, {500, "m_score500.png"}};

// The helpers look nodes up by path at each call instead of keeping pointers, so they follow a
// change of scene.
class MiniGameTest : public ScreenFixture {
  protected:
    // Builds the screen on the keys set so far and takes what entering sent.
    MiniGameScene* open() {
        openScene(&MiniGameScene::createMiniGame, {}, 0.1);
        return layer();
    }
    // Null when the running scene's layer is another screen, so comparing it with the pointer from
    // open() tells whether the mini game is still on show.
    MiniGameScene* layer() { return dynamic_cast<MiniGameScene*>(game.node(kLayer)); }
    engine::Menu* menu(int tag) { return dynamic_cast<engine::Menu*>(game.node(kBoard)->getChildByTag(tag)); }
    engine::MenuItemToggle* toggle() { return dynamic_cast<engine::MenuItemToggle*>(game.node(kToggle)); }
    std::string triesShown() { return dynamic_cast<engine::Label*>(game.node(kTriesLabel))->getString(); }
    // Only for keys that hold a number: std::stoi throws on other text, so flags such as
    // MiniGameFlug are compared as strings.
    int stored(const std::string& key) { return std::stoi(game.store(key)); }
    // The score sprite's image, "" when there is none.
    std::string scoreShown() {
        auto* score =
            dynamic_cast<engine::Sprite*>(game.node(kSlider)->getChildByTag(MiniGameScene::kTagScoreSprite));
        return score ? score->getImageName() : "";
    }
    int starEmitters() {
        int count = 0;
        for (engine::Node* child : game.node(kThumb)->getChildren()) {
            if (dynamic_cast<engine::ParticleSystem*>(child)) ++count;
        }
        return count;
    }
    // Play, let the thumb run for `seconds`, Stop.
    void playAndStop(double seconds) {
        // Both presses go to the same toggle: the first means Play, the second Stop. A failed
        // ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(game.press(kToggle)) << game.lastError();
        game.step(seconds);
        ASSERT_TRUE(game.press(kToggle)) << game.lastError();
    }
    // Holds the running thumb at height y and presses Stop.
    void stopAt(float y) {
        engine::Node* thumb = game.node(kThumb);
        // The running action would move the thumb again, so it is ended before the height is set.
        // The Stop press then scores exactly y.
        thumb->stopAllActions();
        thumb->setPosition(thumb->getPositionX(), y);
        ASSERT_TRUE(game.press(kToggle));
    }
    // A whole try, through its end 3.5 s after the stop.
    void wholeTry(double seconds) {
        playAndStop(seconds);
        // The extra 0.1 s puts the clock past the end of the try, when the menus are enabled again
        // and the next Play can be pressed.
        game.step(MiniGameScene::kTryEndSeconds + 0.1);
    }
    // The game layer of the running scene, once a change of scene has finished.
    GameScene* gameScreenOnShow() {
        // While the cross fade runs, the transition itself is the running scene, so null here
        // means "not finished yet" as well as "another screen".
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || dynamic_cast<engine::TransitionCrossFade*>(scene) || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<GameScene*>(scene->getChildren().back());
    }
};

TEST_F(MiniGameTest, ZoneBoundsBelongToTheEarlierRowAndPayAtOnce) {
    MiniGameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        float y;
        int tickets;
        const std::string* sound;  // null: none
        bool stars;
    };
    // The rows probe each bound and half a unit above it. A height exactly on a bound still
    // belongs to the zone below: 155 pays 500 and 155.5 pays nothing, 237 pays nothing and 237.5
    // pays 500. Stars come with 100 and 500, not with 50.
    const Case cases[] = {
        {0, 100, &kPointSound, true},
        {36, 100, &kPointSound, true},
        {36.5f, 50, &kPointSound, false},
        {99, 50, &kPointSound, false},
        {99.5f, 0, &kNoPointSound, false},
        {140, 0, &kNoPointSound, false},
        {140.5f, 500, &kPointSound, true},
        {155, 500, &kPointSound, true},
        {155.5f, 0, &kNoPointSound, false},
        {237, 0, &kNoPointSound, false},
        {237.5f, 500, &kPointSound, true},
        {252, 500, &kPointSound, true},
        {252.5f, 0, &kNoPointSound, false},
        {295, 0, &kNoPointSound, false},
        {295.5f, 50, &kPointSound, false},
        {360, 50, &kPointSound, false},
        {360.5f, 100, &kPointSound, true},
        {387, 100, &kPointSound, true},
        // Outside the slider: no zone, nothing paid, no sound.
        {-0.5f, 0, nullptr, false},
        {387.5f, 0, nullptr, false},
    };
    engine::Node* thumb = game.node(kThumb);
    for (const Case& c : cases) {
        SCOPED_TRACE("y = " + std::to_string(c.y));
        // Without this the sprite of the case before could be read as the result of this one. The
        // emitters stay on the thumb, so they are compared by difference instead.
        game.node(kSlider)->removeChildByTag(MiniGameScene::kTagScoreSprite);
        const int before = stored("Currency");
        const int emitters = starEmitters();
        // Called directly, with no button press, so the payout sound is the only one expected; a
        // real Stop adds the loop's end and the button sound.
        screen->stopAnimationCallPosition(engine::Vec2{thumb->getPositionX(), c.y}, thumb);
        EXPECT_EQ(stored("Currency"), before + c.tickets);
        EXPECT_EQ(game.audioLines(),
                  c.sound ? std::vector<std::string>{*c.sound} : std::vector<std::string>{});
        // A height outside the slider still shows the picture for 0, though it makes no sound.
        EXPECT_EQ(scoreShown(), kScoreImages.at(c.tickets));
        EXPECT_EQ(starEmitters(), emitters + (c.stars ? 1 : 0));
    }
    // A payout past the int range leaves the tickets at its end.
    ASSERT_TRUE(game.set("Currency", "2147483600"));
    // Height 150 pays 500, but only 47 tickets fit below the int limit, so the sum has to stop
    // there instead of wrapping round.
    screen->stopAnimationCallPosition(engine::Vec2{thumb->getPositionX(), 150}, thumb);
    EXPECT_EQ(game.store("Currency"), "2147483647");
}

TEST_F(MiniGameTest, OneTryRunsFromPlayToItsEndThreeAndAHalfSecondsAfterStop) {
    MiniGameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(hostAtEntry, std::vector<std::string>{kScreenView});
    EXPECT_EQ(triesShown(), "10");
    const engine::Vec2 rest = screen->getStartPoint();
    EXPECT_FLOAT_EQ(rest.y, MiniGameScene::kTravel * 0.5f);

    ASSERT_TRUE(game.press(kToggle));
    EXPECT_TRUE(screen->isRunning());
    EXPECT_EQ(toggle()->getSelectedIndex(), 1u);
    EXPECT_FALSE(menu(MiniGameScene::kTagBackMenu)->isEnabled());
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{kPlayEvent});
    EXPECT_EQ(game.audioLines(), (std::vector<std::string>{kRunSound, kButtonSound}));
    // Play uses up the try in memory at once, while the label and the stored count keep the old
    // number until the try ends.
    EXPECT_EQ(screen->getTriesLeft(), 9);
    EXPECT_EQ(triesShown(), "10");

    // The thumb runs the whole slider and never leaves it.
    float low = rest.y, high = rest.y;
    // One second, read frame by frame: starting from the middle, the thumb must come within 20
    // units of both ends. A single long step would show only its last height.
    for (int frame = 0; frame < 60; ++frame) {
        game.step(1.0 / 60);
        const float y = game.node(kThumb)->getPositionY();
        EXPECT_GE(y, -0.01f);
        EXPECT_LE(y, MiniGameScene::kTravel + 0.01f);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_LT(low, 20.0f);
    EXPECT_GT(high, MiniGameScene::kTravel - 20);
    // Back is out of reach while the thumb runs.
    ASSERT_TRUE(game.press(kBack));
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{});

    // The stop height follows from the running time, so the test takes the payout from the change
    // in tickets and holds picture and sound to that amount.
    const int ticketsBefore = stored("Currency");
    ASSERT_TRUE(game.press(kToggle));
    const float stopY = game.node(kThumb)->getPositionY();
    const int paid = stored("Currency") - ticketsBefore;
    EXPECT_FALSE(screen->isRunning());
    EXPECT_EQ(toggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(scoreShown(), kScoreImages.at(paid));
    const std::vector<std::string> stopSounds = game.audioLines();
    ASSERT_EQ(stopSounds.size(), 3u);
    // The order is checked too: the loop ends by its id, then the payout sounds, and the button's
    // own sound comes last, as it did at Play.
    EXPECT_EQ(stopSounds[0], "stopEffect " + std::to_string(screen->getLoopSoundId()));
    EXPECT_EQ(stopSounds[1], paid == 0 ? kNoPointSound : kPointSound);
    EXPECT_EQ(stopSounds[2], kButtonSound);
    // Tries are stored at the end of the try, not at the stop.
    EXPECT_EQ(stored("MiniGameCount"), 10);

    // This step ends 3.4 s after the stop and the next one at 3.55 s, so the end of the try at 3.5
    // s must fall between them.
    game.step(MiniGameScene::kTryEndSeconds - 0.1);
    EXPECT_FALSE(menu(MiniGameScene::kTagPlayMenu)->isEnabled());
    EXPECT_FALSE(menu(MiniGameScene::kTagBackMenu)->isEnabled());
    EXPECT_FLOAT_EQ(game.node(kThumb)->getPositionY(), stopY);
    EXPECT_EQ(triesShown(), "10");

    game.step(0.15);
    EXPECT_TRUE(menu(MiniGameScene::kTagPlayMenu)->isEnabled());
    EXPECT_TRUE(menu(MiniGameScene::kTagBackMenu)->isEnabled());
    EXPECT_FLOAT_EQ(game.node(kThumb)->getPositionY(), rest.y);
    EXPECT_EQ(triesShown(), "9");
    EXPECT_EQ(stored("MiniGameCount"), 9);
    EXPECT_EQ(game.store("MiniGameFlug"), "true");
    EXPECT_NE(scoreShown(), "");

    // The next Play takes the last score away.
    ASSERT_TRUE(game.press(kToggle));
    EXPECT_EQ(scoreShown(), "");
}

TEST_F(MiniGameTest, AStoredCountAboveTenPlaysTenTriesAndTheTenthLocksTheGame) {
    ASSERT_TRUE(game.set("MiniGameCount", "15"));
    MiniGameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(triesShown(), "10");
    // Nine tries leave 1, which shows that the count starts from the capped 10; from the stored 15
    // it would be 6.
    for (int t = 1; t <= 9; ++t) wholeTry(0.05 * t);
    EXPECT_EQ(stored("MiniGameCount"), 1);
    EXPECT_EQ(triesShown(), "1");
    ASSERT_EQ(layer(), screen);
    // Drops the calls of the first nine tries, so a Back event found later belongs to the tenth.
    game.hostLines();

    const int ticketsBefore = stored("Currency");
    playAndStop(0.35);
    const int paid = stored("Currency") - ticketsBefore;
    EXPECT_NE(scoreShown(), "");
    game.step(MiniGameScene::kTryEndSeconds - 0.1);
    // Still playing out the tenth score.
    EXPECT_EQ(layer(), screen);
    EXPECT_EQ(game.store("MiniGameFlug"), "true");

    game.step(0.15);
    EXPECT_EQ(game.store("MiniGameFlug"), "false");
    // The lock refills the count to 10 in the same step that clears the flag and sets the waiting
    // time.
    EXPECT_EQ(stored("MiniGameCount"), 10);
    EXPECT_EQ(stored("MiniGameTime"), 600);
    EXPECT_EQ(game.store("MiniGameDiarogFlug"), "true");
    // The tickets were paid at the stop; the end of the try must not pay them a second time.
    EXPECT_EQ(stored("Currency"), ticketsBefore + paid);
    const std::vector<std::string> host = game.hostLines();
    // Nobody pressed Back: the end of the tenth try sends its event by itself. The list also holds
    // the calls of the last Play, so the event is searched for, not compared as a whole.
    EXPECT_NE(std::find(host.begin(), host.end(), kBackEvent), host.end());

    game.step(1.1);
    EXPECT_NE(gameScreenOnShow(), nullptr);
}

TEST_F(MiniGameTest, LeavingAfterFourTriesKeepsSixForTheNextVisit) {
    open();
    for (int t = 1; t <= 4; ++t) wholeTry(0.1 * t);
    game.hostLines();
    game.audioLines();
    ASSERT_TRUE(game.press(kBack));
    // The new game screen makes its own calls as it starts; the button's come first and last.
    const std::vector<std::string> host = game.hostLines();
    const std::vector<std::string> audio = game.audioLines();
    ASSERT_FALSE(host.empty());
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(host.front(), kBackEvent);
    EXPECT_EQ(audio.back(), kButtonSound);
    // Checked before the clock moves on: the six remaining tries are already stored while the
    // change of scene is still under way.
    EXPECT_EQ(stored("MiniGameCount"), 6);
    EXPECT_EQ(game.store("MiniGameFlug"), "true");
    game.step(1.1);
    ASSERT_NE(gameScreenOnShow(), nullptr);

    open();
    EXPECT_EQ(triesShown(), "6");
}

TEST_F(MiniGameTest, WithNoTriesLeftPlayStartsNothing) {
    ASSERT_TRUE(game.set("MiniGameCount", "0"));
    MiniGameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.press(kToggle));
    EXPECT_FALSE(screen->isRunning());
    // Index 1 is the state of a running try, so a refused Play has to leave the toggle at 0. Even
    // the button sound is missing.
    EXPECT_EQ(toggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(screen->getTriesLeft(), 0);
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{});
    EXPECT_EQ(game.audioLines(), std::vector<std::string>{});
    // Back still leaves.
    ASSERT_TRUE(game.press(kBack));
    const std::vector<std::string> host = game.hostLines();
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host.front(), kBackEvent);
}

// The screen at rest, with the thumb running and after a stop on a 500 band
// and on no band, drawn to PNGs in the build folder (minigame_*.png) for a
// look; every image it names exists.
TEST_F(MiniGameTest, ScreenshotsAtRestRunningAndScored) {
    // Set up before open(), so that errors logged while the screen is built are caught as well.
    engine::LogCapture log;
    open();
    ASSERT_TRUE(game.screenshot("minigame_rest.png")) << game.lastError();
    ASSERT_TRUE(game.press(kToggle));
    game.step(0.33);
    ASSERT_TRUE(game.screenshot("minigame_running.png")) << game.lastError();

    stopAt(245);  // the upper 500 band
    game.step(0.5);
    ASSERT_TRUE(game.screenshot("minigame_500_twirl.png")) << game.lastError();
    game.step(0.8);
    ASSERT_TRUE(game.screenshot("minigame_500_stars.png")) << game.lastError();
    game.step(2.0);
    ASSERT_TRUE(game.screenshot("minigame_500.png")) << game.lastError();
    EXPECT_EQ(scoreShown(), "m_score500.png");

    // The steps since the stop add up to 3.3 s, and this one brings them to 3.8 s. Without it the
    // Play menu would still be disabled at the next press.
    game.step(0.5);
    ASSERT_TRUE(game.press(kToggle));
    stopAt(200);  // between the bands
    game.step(1.0);
    ASSERT_TRUE(game.screenshot("minigame_0_jump.png")) << game.lastError();
    // 3.4 s after the stop, just before the try ends, so the thumb is still drawn where it was
    // stopped.
    game.step(2.4);
    ASSERT_TRUE(game.screenshot("minigame_0.png")) << game.lastError();
    EXPECT_EQ(scoreShown(), "m_score0.png");
    EXPECT_FALSE(log.contains("error:")) << log.text();
}

}  // namespace
