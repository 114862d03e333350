/*
 * Checks the picture book: a grid of entries that unlock through stored Collection keys, the
 * detail panel that grows over it, and the mini game countdown that runs while the book is open.
 * Stored values are set before open(), since the screen reads them as it is built, and the tests
 * then press nodes by path and step time. The recorded host and audio lines show whether a press
 * was answered, and reading them empties them, so tests drop old lines before an action. Panel,
 * dim layer, touch blocker and notice are direct children of the screen's layer, found there by
 * tag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/zukan/ZukanScene.h"
#include "tests/support/ScreenFixture.h"

namespace {

const char* const kLayer = "#0";
// Background #0, the five grid rows #1 to #5, the back menu #6.
const char* const kBack = "#0/#6/#0";
// The panel's close menu is tagged 5 and the button is its first item.
const char* const kClose = "#0/9/5/#0";
const char* const kNoticeOk = "#0/900/400/#1/401";

// Recorded lines are compared whole, so the quotes and the spacing belong to the expected text.
const std::string kOpenEvent = "sendEvent \"ずかん画面\" \"ずかん_「ずかん詳細」ボタン\"";
const std::string kCloseEvent = "sendEvent \"ずかん画面\" \"ずかん_「ずかん詳細とじる」ボタン\"";
const std::string kBackEvent = "sendEvent \"ずかん画面\" \"ずかん_「もどる」ボタン\"";
const std::string kButtonSound = "playEffect sound.mp3 loop=0";

// The path of entry n's button: row (n - 1) / 4, tag 10 + n.
std::string entryPath(int entry) {
    return "#0/#" + std::to_string(1 + (entry - 1) / 4) + "/" + std::to_string(10 + entry);
}

class ZukanTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The game screen has the dog sheets loaded by the time the book opens.
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("DogEvols11.plist", "DogEvols11.png");
        cache->addSpriteFramesWithFile("DogEvols22.plist", "DogEvols22.png");
    }
    // The cache is a singleton that outlives the test, so its frames are removed to keep them from
    // reaching the next one.
    void TearDown() override { engine::SpriteFrameCache::getInstance()->removeSpriteFrames(); }

    // May be called more than once in a test. Each call opens a new screen, so take fresh pointers
    // and do not use those from the screen before.
    ZukanScene* open() {
        openScene(&ZukanScene::createZukanScene, {}, 0.1);
        return dynamic_cast<ZukanScene*>(game.node(kLayer));
    }
    engine::MenuItemImage* entry(int n) {
        return dynamic_cast<engine::MenuItemImage*>(game.node(entryPath(n)));
    }
    // Needs entry n to exist, as the button is used without a check.
    std::string iconOf(int n) {
        auto* image = dynamic_cast<engine::Sprite*>(entry(n)->getNormalImage());
        return image ? image->getImageName() : "";
    }
    bool has(int tag) { return game.node(kLayer)->getChildByTag(tag) != nullptr; }
    // std::stoi throws if the key holds no number, so use it only for keys that were set or
    // written as one.
    int stored(const std::string& key) { return std::stoi(game.store(key)); }
};

TEST_F(ZukanTest, AFreshBookShowsEntryOneAndNineteenEmptyIcons) {
    ASSERT_NE(open(), nullptr);
    // The calls made while the screen opened are kept in hostAtEntry, so hostLines() below shows
    // only what the press adds.
    EXPECT_EQ(hostAtEntry, std::vector<std::string>{"sendAppView \"ずかん画面\""});
    for (int n = 1; n <= ZukanScene::kEntries; ++n) {
        SCOPED_TRACE("entry " + std::to_string(n));
        ASSERT_NE(entry(n), nullptr);
        EXPECT_EQ(iconOf(n), n == 1 ? "z_icon1.png" : "z_emp_icon.png");
        // Entry 1 is open although no Collection key was set; the others need theirs.
        EXPECT_EQ(entry(n)->isEnabled(), n == 1);
    }
    // An empty entry does not answer.
    ASSERT_TRUE(game.press(entryPath(2)));
    EXPECT_FALSE(has(ZukanScene::kTagPanel));
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{});
}

TEST_F(ZukanTest, ReachedFormsShowTheirIconsAndAnswer) {
    // The key carries the entry's number but the icon file follows a naming of its own (entry 12
    // shows z_iconD7.png), so the icons are spelled out here and not derived.
    const struct {
        int entry;
        const char* key;
        const char* icon;
    } reached[] = {{2, "Collection2", "z_icon2.png"},
                   {7, "Collection7", "z_iconA6.png"},
                   {12, "Collection12", "z_iconD7.png"},
                   {20, "Collection20", "z_iconH8.png"}};
    for (const auto& r : reached) ASSERT_TRUE(game.set(r.key, "true"));
    ASSERT_NE(open(), nullptr);
    for (int n = 1; n <= ZukanScene::kEntries; ++n) {
        SCOPED_TRACE("entry " + std::to_string(n));
        // Starts from the fresh book and lets a matching row replace the icon. An entry is
        // expected to be enabled exactly when its icon is not the empty one.
        std::string icon = n == 1 ? "z_icon1.png" : "z_emp_icon.png";
        for (const auto& r : reached) {
            if (r.entry == n) icon = r.icon;
        }
        EXPECT_EQ(iconOf(n), icon);
        EXPECT_EQ(entry(n)->isEnabled(), icon != "z_emp_icon.png");
    }
    ASSERT_TRUE(game.press(entryPath(12)));
    // The title row (after the close menu): icon, title, icon.
    auto* item = dynamic_cast<engine::MenuItemLabel*>(game.node("#0/9/#1/#1"));
    ASSERT_NE(item, nullptr);
    auto* title = dynamic_cast<engine::Label*>(item->getLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "12 けるべろす");
}

TEST_F(ZukanTest, EntryOneOpensOnAFreshBookWithItsTwoFrameDog) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(game.press(entryPath(1)));
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{kOpenEvent});
    EXPECT_EQ(game.audioLines(), std::vector<std::string>{kButtonSound});
    ASSERT_TRUE(has(ZukanScene::kTagDimLayer));
    ASSERT_TRUE(has(ZukanScene::kTagNoTouch));
    engine::Node* panel = game.node("#0/9");
    ASSERT_NE(panel, nullptr);
    // No time has been stepped since the press, so the panel is still close to its starting size.
    EXPECT_LT(panel->getScale(), 0.1f);

    auto* dog = dynamic_cast<DogPlayer*>(panel->getChildByTag(ZukanScene::kTagPanelDog));
    ASSERT_NE(dog, nullptr);
    auto* text = dynamic_cast<engine::Label*>(panel->getChildByTag(ZukanScene::kTagPanelText));
    ASSERT_NE(text, nullptr);
    // Compared with the game's own dictionary, so rewording the entry does not break the test.
    EXPECT_EQ(text->getString(), UserDefalutUtil::getInstance()->getZukanTextDictObject(11));
    EXPECT_LE(text->getContentSize().width, 500.0f);

    // Grown to full size after 1.3 s, the dim at half.
    game.step(1.35);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(game.node("#0/0")->getOpacity(), 128);

    // The dog stays put and alternates its two frames every 0.5 s.
    const engine::Vec2 at = dog->getPosition();
    // Samples lie one frame period apart, so neighbours differ and every second one matches. Which
    // frame comes first depends on when sampling starts, so the names are only checked against the
    // pair.
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        game.step(0.5);
        frames.push_back(dog->getImageName());
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_EQ(frames[0], frames[2]);
    EXPECT_EQ(frames[1], frames[3]);
    for (const std::string& frame : frames)
        EXPECT_TRUE(frame == "dog1s.png" || frame == "dog1w.png") << frame;
    // Eight more seconds give a dog that walks time to leave its place.
    game.step(8);
    EXPECT_EQ(dog->getPosition().x, at.x);
    EXPECT_EQ(dog->getPosition().y, at.y);

    // The blocker keeps the grid and the back button from answering.
    game.hostLines();
    // Both presses report success although the blocker takes them; the empty host lines are the
    // proof that nothing answered.
    ASSERT_TRUE(game.press(kBack));
    ASSERT_TRUE(game.press(entryPath(1)));
    EXPECT_EQ(game.hostLines(), std::vector<std::string>{});
}

TEST_F(ZukanTest, OpeningAndClosingTheDetailLeavesNothingBehind) {
    // Closed once the panel has grown, and while it is still growing.
    for (double openFor : {1.4, 0.6}) {
        SCOPED_TRACE("open for " + std::to_string(openFor));
        ZukanScene* screen = open();
        ASSERT_NE(screen, nullptr);
        // Counted before the panel opens, so any node left over after closing shows up, even one
        // without a known tag.
        const std::size_t children = screen->getChildrenCount();
        ASSERT_TRUE(game.press(entryPath(1)));
        game.step(openFor);
        game.hostLines();
        game.audioLines();
        ASSERT_TRUE(game.press(kClose)) << game.lastError();
        EXPECT_EQ(game.hostLines(), std::vector<std::string>{kCloseEvent});
        EXPECT_EQ(game.audioLines(), std::vector<std::string>{kButtonSound});
        // The menu is disabled at once, so a second press cannot start the closing again while it
        // runs.
        EXPECT_FALSE(dynamic_cast<engine::Menu*>(game.node("#0/9/5"))->isEnabled());

        // Closing ends between 1.2 s and 1.35 s after the press, whichever size the panel had
        // reached.
        game.step(1.2);
        EXPECT_TRUE(has(ZukanScene::kTagPanel));
        game.step(0.15);
        EXPECT_FALSE(has(ZukanScene::kTagPanel));
        EXPECT_FALSE(has(ZukanScene::kTagDimLayer));
        EXPECT_FALSE(has(ZukanScene::kTagNoTouch));
        EXPECT_EQ(screen->getChildrenCount(), children);

        // The grid answers again.
        ASSERT_TRUE(game.press(entryPath(1)));
        EXPECT_TRUE(has(ZukanScene::kTagPanel));
    }
}

TEST_F(ZukanTest, TheLockCountdownFromOneSecondOpensTheGameAndShowsTheNotice) {
    ASSERT_TRUE(game.set("MiniGameFlug", "false"));
    ASSERT_TRUE(game.set("MiniGameTime", "1"));
    ASSERT_TRUE(game.set("MiniGameCount", "3"));
    ZukanScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // One second left is not yet zero, so opening the book alone does not bring up the notice.
    EXPECT_FALSE(has(ZukanScene::kTagGameNotice));

    // With the 0.1 passed in open() this makes 1.05 s, just past the single second left.
    game.step(0.95);
    ASSERT_TRUE(has(ZukanScene::kTagGameNotice));
    // Reaching zero sets up the next lock period as well: the time goes from 1 to 600 and the
    // count from 3 to 10, while the flag opens the game.
    EXPECT_EQ(stored("MiniGameTime"), 600);
    EXPECT_EQ(stored("MiniGameCount"), 10);
    EXPECT_EQ(game.store("MiniGameFlug"), "true");
    auto* text = dynamic_cast<engine::Label*>(game.node("#0/900/400/#0"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "げいむができる\nようになったよ");

    // The countdown has stopped.
    game.step(3);
    EXPECT_EQ(stored("MiniGameTime"), 600);

    game.audioLines();
    ASSERT_TRUE(game.press(kNoticeOk)) << game.lastError();
    EXPECT_EQ(game.audioLines(), std::vector<std::string>{"playEffect slider_get_pointItem.mp3 loop=0"});
    // The notice goes within the press itself; no time is stepped before this check.
    EXPECT_FALSE(has(ZukanScene::kTagGameNotice));
}

TEST_F(ZukanTest, TheLockCountsDownOnlyWhileTheGameIsLocked) {
    ASSERT_TRUE(game.set("MiniGameFlug", "false"));
    ASSERT_TRUE(game.set("MiniGameTime", "5"));
    ZukanScene* screen = open();
    // Two seconds take the stored time from 5 to 3. The screen's own counter has to agree with the
    // store, or the time left would be wrong when the book is opened again.
    game.step(2);
    EXPECT_EQ(stored("MiniGameTime"), 3);
    EXPECT_EQ(screen->getLockSecondsLeft(), 3);
    EXPECT_EQ(game.store("MiniGameFlug"), "false");

    ASSERT_TRUE(game.set("MiniGameFlug", "true"));
    // The first half left 3 in the store, so it goes back to 5 before the unlocked case is opened.
    ASSERT_TRUE(game.set("MiniGameTime", "5"));
    open();
    game.step(3);
    EXPECT_EQ(stored("MiniGameTime"), 5);
}

TEST_F(ZukanTest, BackHidesTheCrossRoadIconAndReturnsToANewGameScreen) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(game.press(kBack));
    // The new game screen makes its own calls as it is built.
    const std::vector<std::string> host = game.hostLines();
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host.front(), kBackEvent);
    EXPECT_NE(std::find(host.begin(), host.end(), "hideCrossRoadIcon"), host.end());
    const std::vector<std::string> audio = game.audioLines();
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.back(), kButtonSound);
    game.step(1.1);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // While a transition runs it is the running scene itself, so this confirms that the fade is
    // over and that the children looked at next belong to the game's scene.
    EXPECT_EQ(dynamic_cast<engine::TransitionCrossFade*>(scene), nullptr);
    EXPECT_NE(dynamic_cast<GameScene*>(scene->getChildren().back()), nullptr);
}

// The grid with a few forms reached, a detail and the game-available notice,
// drawn to PNGs in the build folder (zukan_*.png) for a look; every image the
// screen names exists.
TEST_F(ZukanTest, ScreenshotsOfTheGridTheDetailAndTheNotice) {
    for (const char* key : {"Collection2", "Collection3", "Collection4", "Collection5", "Collection7",
                            "Collection9", "Collection13"}) {
        ASSERT_TRUE(game.set(key, "true"));
    }
    ASSERT_TRUE(game.set("MiniGameFlug", "false"));
    // Four seconds keep the notice out of the first three pictures, taken by about 1.7 s, and let
    // it appear during the last step, which ends at about 4.7 s.
    ASSERT_TRUE(game.set("MiniGameTime", "4"));
    // Has to exist before the screen is built, or errors logged while its images load would be
    // missed.
    engine::LogCapture log;
    open();
    ASSERT_TRUE(game.screenshot("zukan_grid.png")) << game.lastError();
    ASSERT_TRUE(game.press(entryPath(7)));
    // At 0.6 s the panel is caught while growing; the next step takes it past 1.3 s to full size.
    game.step(0.6);
    ASSERT_TRUE(game.screenshot("zukan_opening.png")) << game.lastError();
    game.step(1.0);
    ASSERT_TRUE(game.screenshot("zukan_detail.png")) << game.lastError();
    game.step(3.0);
    ASSERT_TRUE(has(ZukanScene::kTagGameNotice));
    ASSERT_TRUE(game.screenshot("zukan_notice.png")) << game.lastError();
    EXPECT_FALSE(log.contains("error:")) << log.text();
}

}  // namespace
