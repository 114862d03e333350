/*
 * Sends synthetic touches through the touch dispatcher and checks who is told, in which order, and
 * who keeps the touch. The first tests register bare delegates that write to one shared log, so
 * the log shows the order of calls across handlers. The later ones put menus, a blocking layer, a
 * toggle and a gesture layer on the fixture's scene and read what their callbacks recorded. Menu
 * callbacks end in a node that belongs to the scene, and each test clears its record before the
 * next group of taps. Delegates registered by hand have to be removed by hand before the test
 * returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/GestureLayer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// A touch handler that records what it is told, claims by choice.
class Probe : public TouchDelegate {
  public:
    // The log is borrowed and has to outlive the probe. Probes of one test share it, so its
    // entries are in the order in which the handlers were called.
    Probe(std::string name, std::vector<std::string>* log, bool claims)
        : name_(std::move(name)), log_(log), claims_(claims) {}
    bool ccTouchBegan(Touch*, Event*) override {
        log_->push_back(name_ + ".began");
        // Runs after the entry is logged and before the claim is returned, so whatever the hook
        // changes in the dispatcher is changed in mid-dispatch.
        if (onBegan) onBegan();
        return claims_;
    }
    void ccTouchEnded(Touch*, Event*) override { log_->push_back(name_ + ".ended"); }
    // Standard delegates get the touches of an event in one call, so the entry carries their
    // number: a probe named "all" logs "all.all1" for a single touch.
    void ccTouchesBegan(const std::vector<Touch*>& touches, Event*) override {
        log_->push_back(name_ + ".all" + std::to_string(touches.size()));
    }
    std::function<void()> onBegan;

  private:
    std::string name_;
    std::vector<std::string>* log_;
    bool claims_;
};

// The full-screen blocker a modal dialog puts under itself: one by one at −129,
// claiming every touch.
class Blocker : public Layer {
  public:
    static Blocker* create() { return createNode<Blocker>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(-129);
        setTouchEnabled(true);
        return true;
    }
    // Claims without looking at the position. The counter therefore shows how many touches got
    // past the handlers asked before this one.
    bool ccTouchBegan(Touch*, Event*) override {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

// The target for menu callbacks. It records the tag of each pressed item and the index a toggle
// has at the moment of its callback, so tests can check both which item fired and when.
class Presser : public Node {
  public:
    static Presser* create() { return createNode<Presser>(); }
    void pressed(Ref* sender) { log.push_back(static_cast<Node*>(sender)->getTag()); }
    void toggled(Ref* sender) {
        // The cast is unchecked, so this callback may only be given to a MenuItemToggle.
        toggleIndex.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
    }
    std::vector<int> log;
    std::vector<unsigned> toggleIndex;
};

// Adds two button images and a callback target to the engine fixture. The target is a child of the
// scene, so presser_ is a plain pointer that is valid as long as the scene keeps the node.
class TouchTest : public EngineFixture {
  protected:
    void SetUp() override {
        // Comes first, because the lines below use the scene and the image folder of the base
        // fixture.
        EngineFixture::SetUp();
        writePng("button.png", 100, 50);
        writePng("screen.png", 640, 1136);
        presser_ = Presser::create();
        scene_->addChild(presser_);
    }

    // A menu whose one item (tagged `tag`) has its centre at (x, y).
    Menu* menuAt(float x, float y, int tag, int priority, const char* image = "button.png") {
        MenuItemImage* item = MenuItemImage::create(image, image, presser_, &Presser::pressed);
        item->setTag(tag);
        Menu* menu = Menu::create(item, nullptr);
        menu->setPosition(x, y);
        // The default priority is not set again, so such a menu is tested just as Menu::create
        // leaves it.
        if (priority != kMenuHandlerPriority) menu->setTouchPriority(priority);
        return menu;
    }

    Presser* presser_ = nullptr;
};

}  // namespace

// The handlers are registered out of order, so the expected sequence can only come from sorting by
// priority. None of them claims, so the touch travels through all of them. The standard delegate
// is added third and shares priority 0 with a targeted one, yet is told last.
TEST_F(TouchTest, TargetedHandlersAreAskedInAscendingPriorityThenAllAtOnceOnes) {
    std::vector<std::string> log;
    TouchDispatcher* dispatcher = director()->getTouchDispatcher();
    Probe screen("-128", &log, false), dialog("-130", &log, false), top("-133", &log, false),
        blocker("-129", &log, false), all("all", &log, false), zero("0", &log, false);
    dispatcher->addTargetedDelegate(&zero, 0, true);
    dispatcher->addTargetedDelegate(&screen, -128, true);
    dispatcher->addStandardDelegate(&all, 0);
    dispatcher->addTargetedDelegate(&blocker, -129, true);
    dispatcher->addTargetedDelegate(&dialog, -130, true);
    dispatcher->addTargetedDelegate(&top, -133, true);
    touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"-133.began", "-130.began", "-129.began", "-128.began",
                                             "0.began", "all.all1"}));
    touch(TouchPhase::Ended, 10, 10);
    // The dispatcher was given the addresses of local probes, so they have to be unregistered
    // before they go out of scope.
    dispatcher->removeAllDelegates();
}

// The watcher at -200 claims without swallowing, so the claimer at -10 is still asked. The claimer
// claims and swallows, which stops the touch before the handler at 5 and the standard delegate.
// The end of the touch then goes to both claimers, again in priority order.
TEST_F(TouchTest, AClaimingSwallowerGetsTheRestOfTheTouchAndNobodyBelowSeesIt) {
    std::vector<std::string> log;
    TouchDispatcher* dispatcher = director()->getTouchDispatcher();
    Probe claimer("claimer", &log, true), below("below", &log, true), all("all", &log, false);
    Probe watcher("watcher", &log, true);
    dispatcher->addTargetedDelegate(&watcher, -200, false);  // claims but lets the touch through
    dispatcher->addTargetedDelegate(&claimer, -10, true);
    dispatcher->addTargetedDelegate(&below, 5, true);
    dispatcher->addStandardDelegate(&all, 0);
    tap(1, 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"watcher.began", "claimer.began", "watcher.ended", "claimer.ended"}));
    dispatcher->removeAllDelegates();
}

// During the first touch the handler at 0 adds one at -50, removes the one at 10 and moves itself
// to -100. That touch still follows the old list: "gone" is told and "early" is not. In the second
// touch "first" comes before "early", which shows that the move to -100 has taken effect; at 0 it
// would come after.
TEST_F(TouchTest, HandlersAddedOrRemovedDuringADispatchCountFromTheNextTouch) {
    std::vector<std::string> log;
    TouchDispatcher* dispatcher = director()->getTouchDispatcher();
    Probe first("first", &log, false), early("early", &log, false), gone("gone", &log, false);
    first.onBegan = [&] {
        dispatcher->addTargetedDelegate(&early, -50, true);
        dispatcher->removeDelegate(&gone);
        // A priority change is a removal and an addition.
        dispatcher->removeDelegate(&first);
        dispatcher->addTargetedDelegate(&first, -100, false);
    };
    dispatcher->addTargetedDelegate(&first, 0, false);
    dispatcher->addTargetedDelegate(&gone, 10, false);
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first.began", "gone.began"}));
    log.clear();
    // Without this the second tap would run the hook again and change the registrations once more.
    first.onBegan = nullptr;
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first.began", "early.began"}));
    dispatcher->removeAllDelegates();
}

// The dialog's menus at -130 and -133 are asked before the blocker at -129, the screen's menu
// after it. The taps on items 2 and 3 are therefore pressed and swallowed, while the third tap
// ends at the blocker and never reaches item 1. A claimed count of 1 confirms that the first two
// taps did not get as far as the blocker.
TEST_F(TouchTest, DialogMenusStayUsableAboveTheBlockerWhileScreenMenusDoNot) {
    // The screen's menu covers everything at the default priority.
    scene_->addChild(menuAt(320, 568, 1, kMenuHandlerPriority, "screen.png"));
    tap(320, 568);
    EXPECT_EQ(presser_->log, (std::vector<int>{1}));

    Blocker* blocker = Blocker::create();
    // The tag 111 is what removeChildByTag looks for below. The dialog's menus are children of the
    // blocker, so they leave the stage with it.
    scene_->addChild(blocker, 8, 111);
    blocker->addChild(menuAt(100, 100, 2, -130));
    blocker->addChild(menuAt(500, 100, 3, -133));
    presser_->log.clear();
    tap(100, 100);
    tap(500, 100);
    tap(320, 568);  // nothing but the blocker there
    EXPECT_EQ(presser_->log, (std::vector<int>{2, 3}));
    EXPECT_EQ(blocker->claimed, 1);

    // The dialog goes with its blocker.
    scene_->removeChildByTag(111);
    presser_->log.clear();
    // The same point pressed item 2 before. The screen's item covers the whole 640x1136 area, so
    // it gets the tap once the dialog is gone.
    tap(100, 100);
    EXPECT_EQ(presser_->log, (std::vector<int>{1}));
}

// Each case puts one obstacle in place, taps, takes it away and taps again. The second tap has to
// press the item, which shows that the obstacle alone stopped the first one and that it leaves no
// trace.
TEST_F(TouchTest, AMenuClaimsOnlyOnAnEnabledVisibleItemOfAnEnabledVisibleMenuOnTheStage) {
    Node* holder = Node::create();
    scene_->addChild(holder);
    Menu* menu = menuAt(200, 200, 5, kMenuHandlerPriority);
    holder->addChild(menu);
    auto* item = static_cast<MenuItem*>(menu->getChildByTag(5));
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"menu disabled", [&](bool on) { menu->setEnabled(!on); }},
        {"menu hidden", [&](bool on) { menu->setVisible(!on); }},
        {"ancestor hidden", [&](bool on) { holder->setVisible(!on); }},
        {"item disabled", [&](bool on) { item->setEnabled(!on); }},
        {"item hidden", [&](bool on) { item->setVisible(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presser_->log.clear();
        c.set(true);
        tap(200, 200);
        EXPECT_TRUE(presser_->log.empty());
        c.set(false);
        tap(200, 200);
        EXPECT_EQ(presser_->log, (std::vector<int>{5}));
    }
    // Just outside the item's box, and a touch that leaves the item before it ends.
    presser_->log.clear();
    // The item is 100 wide around x = 200, so its box ends at 250 and 251 misses it.
    tap(251, 200);
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Moved, 300, 300);
    touch(TouchPhase::Ended, 300, 300);
    EXPECT_TRUE(presser_->log.empty());
    // Off the stage: not registered at all.
    menu->retain();
    // The retain above keeps the menu alive through the removal. Passing false skips the clean-up,
    // so leaving the stage must be enough to unregister the menu.
    menu->removeFromParentAndCleanup(false);
    tap(200, 200);
    EXPECT_TRUE(presser_->log.empty());
    menu->release();
}

// With three states the index starts at 0 and four taps give 1, 2, 0, 1, wrapping after the last
// state. The callback reads the index itself, so a toggle that called first and advanced
// afterwards would record 0, 1, 2, 0.
TEST_F(TouchTest, ToggleAdvancesItsIndexBeforeCallingItsAction) {
    MenuItemToggle* toggle = MenuItemToggle::createWithTarget(
        presser_, &Presser::toggled, MenuItemImage::create("button.png", "button.png"),
        MenuItemImage::create("button.png", "button.png"), MenuItemImage::create("button.png", "button.png"),
        nullptr);
    Menu* menu = Menu::create(toggle, nullptr);
    menu->setPosition(320, 568);
    scene_->addChild(menu);
    for (int i = 0; i < 4; ++i) tap(320, 568);
    EXPECT_EQ(presser_->toggleIndex, (std::vector<unsigned>{1, 2, 0, 1}));
    toggle->setSelectedIndex(0);  // no action
    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(presser_->toggleIndex.size(), 4u);
    // Three images were given, but just the one for the current state is a child.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
}

// The screen owns the menu, the menu owns the item, and the item points back at the screen. If the
// item held a counted reference to its target, this ring would keep all three alive and the
// destructor would never set the flag.
TEST_F(TouchTest, AScreenWhoseMenuCallsItBackIsFreedWhenRemoved) {
    // The usual screen: a layer owning a menu whose item calls a member of the layer.
    struct Screen : Presser {
        static Screen* create(bool* freed) {
            Screen* screen = createNode<Screen>();
            screen->freed_ = freed;
            return screen;
        }
        // Writes through the pointer that create() stores, so the caller's flag has to outlive the
        // screen.
        ~Screen() override { *freed_ = true; }
        bool* freed_ = nullptr;
    };
    bool freed = false;
    Screen* screen = Screen::create(&freed);
    screen->addChild(
        Menu::create(MenuItemImage::create("button.png", "button.png", screen, &Presser::pressed), nullptr));
    scene_->addChild(screen);
    frames(1);
    scene_->removeChild(screen, true);
    frames(1);
    EXPECT_TRUE(freed);
}

TEST_F(TouchTest, MenusAlignTheirItemsAroundTheirOrigin) {
    writePng("wide.png", 200, 80);
    MenuItemImage* a = MenuItemImage::create("button.png", "");
    MenuItemImage* b = MenuItemImage::create("wide.png", "");
    Menu* menu = Menu::create(a, b, nullptr);
    menu->alignItemsHorizontallyWithPadding(20);
    // Total 100 + 20 + 200 = 320, from −160.
    EXPECT_EQ(a->getPosition(), Vec2(-110, 0));
    // The first item's centre is at -160 + 50 = -110. The second starts at -160 + 100 + 20 = -40,
    // and half its width of 200 puts its centre at 60.
    EXPECT_EQ(b->getPosition(), Vec2(60, 0));
    menu->alignItemsVertically();
    // Total 50 + 5 + 80 = 135, from 67.5 down.
    EXPECT_EQ(a->getPosition(), Vec2(0, 42.5f));
    // The first item is on top, centred at 67.5 - 25 = 42.5. The second begins at 67.5 - 50 - 5 =
    // 12.5 and is 80 high, so its centre is at -27.5.
    EXPECT_EQ(b->getPosition(), Vec2(0, -27.5f));
}

// The larger part of the movement decides the direction: (300, 20) counts as 0 although y changes
// too, and (10, 500) as 2. The numbers 0 to 3 stand for growing x, shrinking x, growing y and
// shrinking y.
TEST_F(TouchTest, GestureLayerReportsSwipesByDirectionAndTaps) {
    struct Gestures : GestureLayer {
        std::vector<std::string> seen;
        void didSwipe(SwipeDirection d, float dx, float dy) override {
            seen.push_back("swipe" + std::to_string(static_cast<int>(d)) + " " +
                           std::to_string(static_cast<int>(dx)) + "," + std::to_string(static_cast<int>(dy)));
        }
        void didTap(const Vec2& at) override {
            seen.push_back("tap " + std::to_string(static_cast<int>(at.x)));
        }
    };
    auto* layer = new Gestures();
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    // The frames between Began and Moved set how long the gesture takes: 2 frames of 0.1 s make
    // 0.2 s, 20 make 2 s. The parameter hides the fixture's method of the same name, hence the
    // qualified call.
    const auto swipe = [&](float x1, float y1, float x2, float y2, int frames) {
        touch(TouchPhase::Began, x1, y1);
        EngineFixture::frames(frames, 0.1f);
        touch(TouchPhase::Moved, x2, y2);
        touch(TouchPhase::Ended, x2, y2);
    };
    swipe(100, 500, 400, 520, 2);
    swipe(400, 500, 100, 480, 2);
    swipe(300, 200, 310, 700, 2);
    swipe(300, 700, 290, 200, 2);
    swipe(100, 500, 400, 500, 20);  // too slow for a swipe, too far for a tap
    swipe(100, 500, 105, 505, 2);   // a tap
    swipe(100, 500, 130, 500, 2);   // too short for a swipe
    // Seven gestures leave five entries, as the slow one and the 30-pixel one report nothing. The
    // tap is reported at x = 105, where the finger was lifted, not at 100, where it went down.
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"swipe0 300,20", "swipe1 -300,-20", "swipe2 10,500",
                                                     "swipe3 -10,-500", "tap 105"}));
}
