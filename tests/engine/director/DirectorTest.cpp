/*
 * Checks how the director fits the design area to frames of different shapes, what it draws in the
 * bands beyond that area, and when scenes get their stage hooks through pushes, pops,
 * replacements, transitions and purges. Test scenes carry one Screen whose hooks append to a log
 * reached through a global pointer, so a test compares the order of events as a list of strings.
 * The fixture puts scene A on the stage and empties the log before each test body. A pushed,
 * popped or replaced scene changes only when a frame runs, which is why frames() stands between
 * such a call and its checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/base/RefPtr.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionSlideInL.h"
#include "engine/director/TransitionTurnOffTiles.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Borrowed pointer to the running test's log. The hooks dereference it without a null check, so it
// must be set whenever a Screen can enter, leave or be cleaned up.
std::vector<std::string>* gLog = nullptr;
// Screens alive now, and the names of those on the stage (entered, not yet exited).
int gScreensAlive = 0;
// Ticks of all screens together. Unlike Screen::ticks it can still be read once the screens are
// freed, which the purge test needs.
int gTicks = 0;
std::vector<std::string> gOnStage;

// A scene's only layer, writing its hooks, Back keys, touches and ticks.
class Screen : public Layer {
  public:
    // The autorelease gives up the reference from new, so the scene's child list is what keeps the
    // screen alive. The pointer stored in out is borrowed and dangles once the scene is gone.
    static Scene* sceneNamed(const std::string& name, Screen** out = nullptr) {
        Scene* scene = Scene::create();
        auto* screen = new Screen();
        screen->name_ = name;
        screen->init();
        screen->autorelease();
        screen->setKeypadEnabled(true);
        screen->setTouchEnabled(true);
        scene->addChild(screen);
        if (out) *out = screen;
        return scene;
    }
    // Counting in the constructor and destructor measures real deletion; a screen that got all its
    // hooks but is still referenced stays counted.
    Screen() { ++gScreensAlive; }
    ~Screen() override { --gScreensAlive; }
    // The base class goes first, as in the other hooks. An interval of 0 makes tick run every
    // frame while the screen is on the stage.
    void onEnter() override {
        Layer::onEnter();
        gLog->push_back(name_ + ".enter");
        gOnStage.push_back(name_);
        schedule(&Screen::tick, 0);
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        gLog->push_back(name_ + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        gLog->push_back(name_ + ".exitStart");
    }
    // Erases one entry, not every entry with this name, so two screens that are both called A are
    // counted separately.
    void onExit() override {
        Layer::onExit();
        gLog->push_back(name_ + ".exit");
        if (auto it = std::find(gOnStage.begin(), gOnStage.end(), name_); it != gOnStage.end())
            gOnStage.erase(it);
    }
    // Logged apart from exit because the two differ: a scene that another is pushed over exits but
    // is not cleaned up.
    void cleanup() override {
        Layer::cleanup();
        gLog->push_back(name_ + ".cleanup");
    }
    void keyBackClicked() override { gLog->push_back(name_ + ".back"); }
    void ccTouchesBegan(const std::vector<Touch*>&, Event*) override { gLog->push_back(name_ + ".touch"); }
    void tick(float) {
        ++ticks;
        ++gTicks;
    }
    int ticks = 0;

  private:
    std::string name_;
};

class DirectorTest : public EngineFixture {
  protected:
    // The log pointer is set before A is created, since A's hooks write through it. The single
    // frame carries out the replacement, and the clear then drops what A logged while entering.
    void SetUp() override {
        EngineFixture::SetUp();
        gLog = &log;
        // Start from a scene of our own instead of the fixture's.
        director()->replaceScene(Screen::sceneNamed("A", &a));
        frames(1);
        log.clear();
    }
    // The pointer is reset last, so a screen hook that fires while the base class tears down still
    // has a log to write to.
    void TearDown() override {
        EngineFixture::TearDown();
        gLog = nullptr;
    }
    std::vector<std::string> log;
    // Layer of the scene from SetUp, owned by that scene. It stays valid while A is only pushed
    // over, but not after A has been replaced and freed.
    Screen* a = nullptr;
};

}  // namespace

// NoBorder scales by the larger of the two frame-to-design ratios, so the frame is filled and the
// design area is cut on one axis. For 900x1600 the ratios are 1.40625 and 1.40845; the second
// wins, 900 / 1.40845 gives a visible width of 639, and half of the missing 1 is the origin's 0.5.
TEST_F(DirectorTest, VisibleAreaForCommonFrameShapes) {
    struct Case {
        float frameW, frameH;
        float visibleW, visibleH;
        float originX, originY;
    };
    const Case cases[] = {
        {900, 1600, 639.0f, 1136, 0.5f, 0},        // 9:16, a hair wider than the design area
        {1536, 2048, 640, 853.333f, 0, 141.333f},  // 3:4, top and bottom cut
        {1080, 2340, 524.308f, 1136, 57.846f, 0},  // 9:19.5, the sides cut
        {640, 1136, 640, 1136, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        director()->setFrameSize(c.frameW, c.frameH);
        director()->setDesignResolutionSize(640, 1136, ResolutionPolicy::NoBorder);
        // The expected figures are rounded to three decimals, hence the tolerance.
        EXPECT_NEAR(director()->getVisibleSize().width, c.visibleW, 0.01);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visibleH, 0.01);
        EXPECT_NEAR(director()->getVisibleOrigin().x, c.originX, 0.01);
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.originY, 0.01);
        // Whatever part shows, its centre is the design area's centre.
        EXPECT_NEAR(director()->getVisibleCentre().x, 320, 0.01);
        EXPECT_NEAR(director()->getVisibleCentre().y, 568, 0.01);
        // The window size stays the whole design area however much of it is cut.
        EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
        // The frame's top-left pixel is the visible area's top-left corner.
        const Vec2 corner = director()->convertToDesign(Vec2{0, 0});
        // Frame pixels count downwards from the top while design coordinates count upwards, so
        // pixel (0,0) has the largest visible y. For 1536x2048 that is 141.333 + 853.333 =
        // 994.667.
        EXPECT_NEAR(corner.x, c.originX, 0.01);
        EXPECT_NEAR(corner.y, c.originY + c.visibleH, 0.01);
    }
}

// The limit caps the cut on each side, and what no longer fits becomes bands. For 1080x2340 the
// plain policy would cut 57.846 off each side; capped at 2, the width is 636, the scale 1080 /
// 636, and the frame's height 2340 / 1.698 = 1378. That is 242 more than 1136, so each band is 121
// high and the frame rectangle starts at y = -121.
TEST_F(DirectorTest, CropLimitKeepsTheDesignAreaWholeAndLeavesBandsBeyondIt) {
    struct Case {
        float frameW, frameH;
        Rect visible;
        Rect frame;
    };
    // At most 2 off each side, 20 off the top and the bottom.
    const Case cases[] = {
        // 9:16 (a hair taller than the design area): cropped within the limit, as before.
        {450, 800, Rect(0.5f, 0, 639, 1136), Rect(0.5f, 0, 639, 1136)},
        // 9:19.5: 2 off each side, then bands above and below.
        {1080, 2340, Rect(2, 0, 636, 1136), Rect(2, -121, 636, 1378)},
        // 3:4: 20 off the top and the bottom, then bands at the sides.
        {1536, 2048, Rect(0, 20, 640, 1096), Rect(-91, 20, 822, 1096)},
        // A little wider than 9:16: cropped within the limit, no band.
        {660, 1136, Rect(0, 17.212f, 640, 1101.576f), Rect(0, 17.212f, 640, 1101.576f)},
        // A landscape desktop window.
        {1280, 720, Rect(0, 20, 640, 1096), Rect(-654.222f, 20, 1948.444f, 1096)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        director()->setFrameSize(c.frameW, c.frameH);
        director()->setDesignResolutionSize(640, 1136, ResolutionPolicy::NoBorder);
        director()->setNoBorderCropLimit(2, 20);
        // The visible rectangle ends at the design area, while the frame rectangle also takes in
        // the bands. The two are equal when the cut stays within the limit.
        const Rect visible(director()->getVisibleOrigin(), director()->getVisibleSize());
        const Rect frame = director()->getFrameRect();
        for (auto [got, want] : {std::pair{visible, c.visible}, std::pair{frame, c.frame}}) {
            EXPECT_NEAR(got.origin.x, want.origin.x, 0.01);
            EXPECT_NEAR(got.origin.y, want.origin.y, 0.01);
            EXPECT_NEAR(got.size.width, want.size.width, 0.01);
            EXPECT_NEAR(got.size.height, want.size.height, 0.01);
        }
        // The frame's corners are the frame rectangle's, so touches land where drawing put things.
        const Vec2 topLeft = director()->convertToDesign(Vec2{0, 0});
        EXPECT_NEAR(topLeft.x, c.frame.getMinX(), 0.01);
        EXPECT_NEAR(topLeft.y, c.frame.getMaxY(), 0.01);
        const Vec2 bottomRight = director()->convertToDesign(Vec2{c.frameW, c.frameH});
        EXPECT_NEAR(bottomRight.x, c.frame.getMaxX(), 0.01);
        EXPECT_NEAR(bottomRight.y, c.frame.getMinY(), 0.01);
    }
    // A negative limit is the plain policy again.
    director()->setFrameSize(1080, 2340);
    // The policy set in the loop still holds, so only the limit changes here: the visible width
    // drops from 636 to 524.308.
    director()->setNoBorderCropLimit(-1, -1);
    EXPECT_NEAR(director()->getVisibleSize().width, 524.308f, 0.01);
}

// Three colour layers tell the cases apart: one that does not cover bands, one that does, and one
// that would but is invisible. Only the second may add rectangles outside the clip.
TEST_F(DirectorTest, ADimmingLayerCoversTheBandsAfterTheClippedScene) {
    writePng("pic.png", 10, 10);
    LayerColor* plain = LayerColor::create(Color4B(0, 0, 0, 40));
    LayerColor* dim = LayerColor::create(Color4B(200, 200, 200, 128));
    dim->setCoversBands(true);
    LayerColor* hidden = LayerColor::create(Color4B(9, 9, 9, 255));
    hidden->setCoversBands(true);
    hidden->setVisible(false);
    Scene* scene = director()->getRunningScene();
    scene->addChild(plain);
    scene->addChild(dim);
    scene->addChild(hidden);
    // A child of the covering layer shows that only the layer's colour is repeated in the bands.
    // It sits at (0,0) and is 10 wide and high around its centre, hence the corners -5 and 5.
    dim->addChild(Sprite::create("pic.png"));
    frames(1);
    director()->setDesignResolutionSize(640, 1136, ResolutionPolicy::NoBorder);
    director()->setNoBorderCropLimit(2, 20);

    RecordingRenderer renderer;
    // A tall phone: bands above and below the design area (frame 636 x 1378).
    director()->setFrameSize(1080, 2340);
    director()->drawScene(renderer);
    // The clip closes before the bands are painted, otherwise it would cut them away. The frame
    // runs from y = -121 to -121 + 1378 = 1257, which leaves 1136 to 1257 above the design area
    // and -121 to 0 below it.
    EXPECT_EQ(renderer.lines(), (std::vector<std::string>{
                                    "clip (2.0,0.0) (638.0,1136.0)",
                                    "solid (0.0,0.0) (640.0,1136.0) alpha=40",
                                    "solid (0.0,0.0) (640.0,1136.0) alpha=128",
                                    "texture pic.png (-5.0,-5.0) (5.0,5.0) opacity=255",
                                    "unclip",
                                    "solid (2.0,1136.0) (638.0,1257.0) alpha=128",
                                    "solid (2.0,-121.0) (638.0,0.0) alpha=128",
                                }));

    // A tablet: bands at the sides.
    renderer.clear();
    director()->setFrameSize(1536, 2048);
    director()->drawScene(renderer);
    const std::vector<std::string>& lines = renderer.lines();
    // Five lines for the clipped scene as before, then one for each band. An assertion is used
    // because the lines below index into the list.
    ASSERT_EQ(lines.size(), 7u);
    // The frame rectangle starts at x = -91 and is 822 wide, so it ends at 731; vertically it
    // spans 20 to 20 + 1096 = 1116.
    EXPECT_EQ(lines[5], "solid (-91.0,20.0) (0.0,1116.0) alpha=128");
    EXPECT_EQ(lines[6], "solid (640.0,20.0) (731.0,1116.0) alpha=128");

    // Where no band shows, the layer draws as any other.
    renderer.clear();
    director()->setFrameSize(640, 1136);
    director()->drawScene(renderer);
    // The two visible layers and the sprite, with no clip and no extra rectangles.
    EXPECT_EQ(renderer.lines().size(), 3u);
}

TEST_F(DirectorTest, BandsShowTheBackdropAndClipTheSceneToTheDesignArea) {
    writePng("backdrop.png", 100, 50);
    writePng("pic.png", 10, 10);
    Sprite* off = Sprite::create("pic.png");
    // At y = 1200 the sprite lies inside the upper band of the tall frame, which reaches 1257, so
    // there only the clip keeps it from showing.
    off->setPosition(Vec2(320, 1200));  // above the design area
    director()->getRunningScene()->addChild(off);
    frames(1);
    director()->setDesignResolutionSize(640, 1136, ResolutionPolicy::NoBorder);
    director()->setNoBorderCropLimit(2, 20);
    ASSERT_TRUE(director()->setBackdrop("backdrop.png"));

    RecordingRenderer renderer;
    director()->setFrameSize(450, 800);  // within the crop limit: no band, no backdrop
    director()->drawScene(renderer);
    EXPECT_EQ(renderer.lines(),
              (std::vector<std::string>{"texture pic.png (315.0,1195.0) (325.0,1205.0) opacity=255"}));

    renderer.clear();
    director()->setFrameSize(1080, 2340);
    director()->drawScene(renderer);
    // The backdrop covers the frame rectangle (636 x 1378) keeping its shape, then the scene, clipped.
    ASSERT_EQ(renderer.lines().size(), 4u);
    // With a start position of 0, rfind matches only at the beginning of the line. The coordinates
    // are left to the checks with a tolerance.
    EXPECT_EQ(renderer.lines()[0].rfind("texture backdrop.png ", 0), 0u) << renderer.lines()[0];
    const TextureQuad& backdrop = renderer.textures()[0];
    // The 100x50 picture must fill a height of 1378, a scale of 27.56, which makes it 2756 wide.
    // The overhang is shared equally, so its middle stays at x = 320.
    EXPECT_NEAR(backdrop.vertices[3].y - backdrop.vertices[0].y, 1378, 0.01);
    EXPECT_NEAR(backdrop.vertices[3].x - backdrop.vertices[0].x, 2756, 0.01);
    EXPECT_NEAR((backdrop.vertices[0].x + backdrop.vertices[3].x) / 2, 320, 0.01);
    EXPECT_EQ(renderer.lines()[1], "clip (2.0,0.0) (638.0,1136.0)");
    // The recorder notes the sprite although it lies outside the clip; the clip and unclip lines
    // around it are what the test relies on.
    EXPECT_EQ(renderer.lines()[2], "texture pic.png (315.0,1195.0) (325.0,1205.0) opacity=255");
    EXPECT_EQ(renderer.lines()[3], "unclip");

    EXPECT_FALSE(director()->setBackdrop("missing.png"));
    Director::purge();
    // The purge also drops the tall frame with its limit: the rectangle is the plain design size
    // again, not 636 x 1378.
    EXPECT_EQ(director()->getFrameRect().size, Size(640, 1136));
}

TEST_F(DirectorTest, PushKeepsTheOldSceneOffTheStageAndPopBringsItBack) {
    director()->pushScene(Screen::sceneNamed("B"));
    EXPECT_TRUE(log.empty());  // the switch happens at the next frame
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "A.exit", "B.enter", "B.enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // Read after the switch, so that a tick of A during the frame that pushed B does not count.
    const int ticks = a->ticks;
    frames(4);
    EXPECT_EQ(a->ticks, ticks);  // paused below the stack's top

    log.clear();
    director()->popScene();
    frames(3);
    // The popped scene is cleaned up because it will not return. A was only covered, so it enters
    // again without ever having been cleaned up.
    EXPECT_EQ(log,
              (std::vector<std::string>{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
    EXPECT_GT(a->ticks, ticks);

    log.clear();
    director()->replaceScene(Screen::sceneNamed("C"));
    frames(1);
    // Without a transition the old scene is cleaned up before the new one enters; with one, as the
    // next test shows, the cleanup comes last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.exitStart", "A.exit", "A.cleanup", "C.enter", "C.enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// Every row runs the same script: start a transition from A to B, look at the log midway, let it
// finish, then check the stack, B's state and touches.
TEST_F(DirectorTest, TransitionsRunTheHooksInTheEngineOrderAndBlockInput) {
    struct Case {
        const char* name;
        std::function<Scene*(Scene*)> make;
        bool push;
    };
    const Case cases[] = {
        {"fade", [](Scene* s) { return TransitionFade::create(1.0f, s); }, false},
        {"fade white, pushed", [](Scene* s) { return TransitionFade::create(1.0f, s, Color3B::kWhite); },
         true},
        {"cross-fade, pushed", [](Scene* s) { return TransitionCrossFade::create(1.0f, s); }, true},
        {"slide in from the left", [](Scene* s) { return TransitionSlideInL::create(1.0f, s); }, false},
        {"turn off tiles", [](Scene* s) { return TransitionTurnOffTiles::create(1.0f, s); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every row from a fresh A as the only scene, whatever the row before left behind.
        director()->replaceScene(Screen::sceneNamed("A", &a));
        frames(1);
        log.clear();
        Screen* b = nullptr;
        Scene* next = Screen::sceneNamed("B", &b);
        Scene* transition = c.make(next);
        if (c.push) {
            director()->pushScene(transition);
        } else {
            director()->replaceScene(transition);
        }
        frames(2);
        // Midway both scenes are on the stage: B has entered, but A has only been told that it is
        // leaving.
        EXPECT_EQ(log, (std::vector<std::string>{"A.exitStart", "B.enter"}));
        tap(320, 568);  // nobody hears it
        // Enough frames to finish the transition, after which the director runs the target scene
        // itself and not the transition wrapped around it.
        frames(8);
        EXPECT_EQ(director()->getRunningScene(), next);
        std::vector<std::string> expected{"A.exitStart", "B.enter", "A.exit", "B.enterDone"};
        // Replaced (not pushed), the old scene is cleaned up once the new one has the stage.
        if (!c.push) expected.push_back("A.cleanup");
        // Also proves that the tap during the transition was blocked, since a touch on A or B
        // would be in this log.
        EXPECT_EQ(log, expected);
        EXPECT_EQ(director()->getSceneCount(), c.push ? 2u : 1u);
        // The effects may move or hide the incoming scene while they run, so it must end up at the
        // origin and visible.
        EXPECT_EQ(next->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(next->isVisible());
        log.clear();
        tap(320, 568);
        EXPECT_EQ(log, (std::vector<std::string>{"B.touch"}));
        // Takes the pushed scene off again, so that the next row's replacement leaves one scene
        // and not two.
        if (c.push) {
            director()->popScene();
            frames(1);
        }
    }
}

TEST_F(DirectorTest, TransitionsDrawBothScenesWithTheirEffect) {
    RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    director()->replaceScene(TransitionTurnOffTiles::create(1.0f, Screen::sceneNamed("B")));
    frames(4);  // the first frame starts it, then half of the second
    ASSERT_FALSE(renderer.composites().empty());
    // The latest composite is the state after the last frame. Its grid of 6 by 12 gives the 72
    // tiles.
    const LayerComposite& tiles = renderer.composites().back();
    EXPECT_EQ(tiles.cols, 6);
    EXPECT_EQ(tiles.rows, 12);
    const auto off = std::count(tiles.cellVisible.begin(), tiles.cellVisible.end(), false);
    EXPECT_EQ(off, 36);  // half of the 72 tiles
    frames(8);
    // The recorder keeps earlier frames, so it is emptied to see one frame drawn after the
    // transition: the scene must no longer go through a composite.
    renderer.clear();
    frames(1);
    EXPECT_TRUE(renderer.composites().empty());
}

TEST_F(DirectorTest, CrossFadeDrawsTheOldSceneFadingOverTheNewOne) {
    RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    director()->replaceScene(TransitionCrossFade::create(1.0f, Screen::sceneNamed("B")));
    frames(3);
    ASSERT_FALSE(renderer.composites().empty());
    const std::uint8_t midway = renderer.composites().back().opacity;
    // A wide range and not an exact value: the old scene must be clearly see-through, yet neither
    // gone nor nearly opaque.
    EXPECT_GT(midway, 64);
    EXPECT_LT(midway, 224);
    frames(8);
    renderer.clear();
    frames(1);
    EXPECT_TRUE(renderer.composites().empty());
    // The effect must not leave a grid on the scene that stays.
    EXPECT_EQ(director()->getRunningScene()->getGrid(), nullptr);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingButStillDrainsThePool) {
    director()->stopAnimation();
    const int ticks = a->ticks;
    Node* loose = Node::create();
    // The reference held here keeps the node readable after the pool drains. The count falls from
    // 2, the pool's and this one, to 1.
    RefPtr<Node> watch(loose);
    frames(3);
    EXPECT_EQ(a->ticks, ticks);
    EXPECT_EQ(loose->getReferenceCount(), 1u);  // the pool let go
    director()->startAnimation();
    frames(2);
    EXPECT_GT(a->ticks, ticks);
}

TEST_F(DirectorTest, BackKeyReachesTheLayersOnTheStageThatEnabledIt) {
    // Goes straight to the layers, so no frame is needed before the log is checked.
    director()->dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"A.back"}));
    director()->pushScene(Screen::sceneNamed("B"));
    frames(1);
    log.clear();
    director()->dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"B.back"}));
    // A is below B at this point. The switch must still hold when A comes back to the stage, where
    // entering could register it again.
    a->setKeypadEnabled(false);
    director()->popScene();
    frames(1);
    log.clear();
    director()->dispatchBackKey();
    EXPECT_TRUE(log.empty());
}

TEST_F(DirectorTest, PurgeLeavesEverythingAndStartsClean) {
    director()->pushScene(Screen::sceneNamed("B"));
    frames(1);
    log.clear();
    Director::purge();
    // B is on the stage and gets the full sequence. A exited when B was pushed, so all it is still
    // owed is the cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"B.exitStart", "B.exit", "B.cleanup", "A.cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 0u);
    log.clear();
    director()->runWithScene(Screen::sceneNamed("C"));
    // No frame runs in between: on an empty stack the first scene enters at once.
    EXPECT_EQ(log, (std::vector<std::string>{"C.enter", "C.enterDone"}));
}

// Four transitions, each replacing and pushing, purged after 0 to 9 frames, make 80 rounds. With
// steps of 0.1 and a length of 0.5, the rounds cover the wait before the transition, its whole run
// and the time after it.
TEST_F(DirectorTest, PurgeAtAnyFrameOfATransitionTakesBothScenesOffTheStageAndFreesThem) {
    // Quitting or restarting the game purges the director whatever is running.
    struct Case {
        const char* name;
        std::function<Scene*(Scene*)> make;
    };
    const Case cases[] = {
        {"fade", [](Scene* s) { return TransitionFade::create(0.5f, s); }},
        {"cross-fade", [](Scene* s) { return TransitionCrossFade::create(0.5f, s); }},
        {"slide in from the left", [](Scene* s) { return TransitionSlideInL::create(0.5f, s); }},
        {"turn off tiles", [](Scene* s) { return TransitionTurnOffTiles::create(0.5f, s); }},
    };
    RecordingRenderer renderer;
    for (const Case& c : cases) {
        for (const bool push : {false, true}) {
            // Frame 0 is before the transition took the stage, the last ones after it finished.
            for (int frame = 0; frame <= 9; ++frame) {
                SCOPED_TRACE(std::string(c.name) + (push ? ", pushed" : ", replacing") +
                             ", purged at frame " + std::to_string(frame));
                // Gives each round an empty director. The assertion ends the test if a screen
                // survived, since its count would spoil all later rounds.
                Director::purge();
                ASSERT_EQ(gScreensAlive, 0);
                director()->setRenderer(&renderer);
                // Each scene has a node of its own running an action, as the game's screens do.
                const auto spinning = [](Scene* scene) {
                    Node* spinner = Node::create();
                    scene->addChild(spinner);
                    // An endless action is certain to be still running at whichever frame the
                    // purge comes.
                    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
                    return scene;
                };
                director()->runWithScene(spinning(Screen::sceneNamed("A", &a)));
                Scene* transition = c.make(spinning(Screen::sceneNamed("B")));
                if (push) {
                    director()->pushScene(transition);
                } else {
                    director()->replaceScene(transition);
                }
                // With 0 frames the transition is still waiting, so B has not entered when the
                // purge has to free it.
                frames(frame, 0.1f);
                // And one that starts an action while the transition runs.
                RefPtr<Node> late(Node::create());
                // This node is in no scene, so no scene's cleanup reaches its action; the purge
                // has to drop it by itself.
                late->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
                Director::purge();
                EXPECT_EQ(director()->getActionManager()->numberOfRunningActionsInTarget(late.get()), 0u);
                EXPECT_TRUE(gOnStage.empty()) << gOnStage.front() << " is still on the stage";
                const int ticks = gTicks;
                frames(3, 0.1f);
                EXPECT_EQ(gTicks, ticks) << "a screen still ticks after the purge";
                // Nothing but the scenes' own children held them: the purge freed every screen.
                AutoreleasePool::getInstance().clear();
                // The pool is emptied first because in round 0 no frame has drained it, and it
                // still holds references to the new scenes.
                EXPECT_EQ(gScreensAlive, 0);
                // Keeps the names left by a failed round from failing the next ones too.
                gOnStage.clear();
            }
        }
    }
}
