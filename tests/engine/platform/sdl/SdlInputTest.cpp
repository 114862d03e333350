/*
 * Feeds hand-built SDL events to SdlInput::handle and checks what they cause: touches seen by a
 * delegate on the Director's dispatcher, back-key calls on a layer, the Director's frame and
 * visible area, and the returned Result. The events bypass SDL's own queue, so no window has to
 * exist. Where a touch lands depends on the window size handled last, so the tests that check
 * positions call resize first. The Director is shared between tests, which is why the fixture
 * purges it before and after each one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Logs the three phases alike, in order of arrival, so a test tells a press from a move or a
// release by its index in seen.
class TouchRecorder : public TouchDelegate {
  public:
    bool ccTouchBegan(Touch* touch, Event*) override {
        // Stores the id and position as values, so a later move of the same Touch cannot alter
        // this entry.
        seen.push_back({touch->getID(), touch->getLocation()});
        // Claims the touch; the tests rely on its later moves and end coming to this delegate too.
        return true;
    }
    void ccTouchMoved(Touch* touch, Event*) override {
        seen.push_back({touch->getID(), touch->getLocation()});
    }
    void ccTouchEnded(Touch* touch, Event*) override {
        seen.push_back({touch->getID(), touch->getLocation()});
    }
    std::vector<std::pair<int, Vec2>> seen;
};

// Zeroes the whole union, so that fields a test leaves alone, such as key.repeat or button.which,
// read as 0 and not as garbage.
SDL_Event blank(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e = blank(type);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, whereas mouseButton
// takes pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e = blank(type);
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e = blank(SDL_WINDOWEVENT);
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

SDL_Event key(SDL_Scancode code) {
    SDL_Event e = blank(SDL_KEYDOWN);
    e.key.keysym.scancode = code;
    return e;
}

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the delegate is added, or the recorder would be registered with the
        // Director that is being dropped.
        Director::purge();
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
    }
    void TearDown() override {
        // Comes before the purge, while the dispatcher that was given the recorder's address is
        // still the current one.
        Director::getInstance()->getTouchDispatcher()->removeDelegate(&recorder);
        Director::purge();
    }
    // Resizes the window the way SDL reports it.
    void resize(int w, int h) { input.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, w, h)); }

    SdlInput input;
    TouchRecorder recorder;
};

// Worked example for 600x800: the scale is the larger of 600/640 and 800/1136, 0.9375, so 800 /
// 0.9375 = 853.33 design rows show and (1136 - 853.33) / 2 = 141.33 are cut at each end. Pointer
// (150, 600) gives x = 150 / 0.9375 = 160 and y = 141.33 + (800 - 600) / 0.9375 = 354.67.
TEST_F(SdlInputTest, WindowPointsMapToTheVisibleDesignAreaOfWindowsThatAreNot9By16) {
    struct Case {
        int w, h;    // window
        int px, py;  // pointer, origin top-left
        float x, y;  // expected design point, origin bottom-left
    };
    // 600x800 is wider than 9:16: the design width fills it, 141.33 rows are cut at the top and bottom.
    // 450x975 is taller: the design height fills it, 57.85 columns are cut at each side.
    const Case cases[] = {
        {600, 800, 300, 400, 320, 568},      {600, 800, 0, 0, 0, 994.667f},
        {600, 800, 600, 800, 640, 141.333f}, {600, 800, 150, 600, 160, 354.667f},
        {450, 975, 225, 487, 320, 568.583f}, {450, 975, 0, 0, 57.846f, 1136},
        {450, 975, 450, 975, 582.154f, 0},   {640, 1136, 10, 20, 10, 1116},
    };
    for (const Case& c : cases) {
        resize(c.w, c.h);
        recorder.seen.clear();
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, c.px, c.py));
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, c.px, c.py));
        // One press and one release; the assertion stops the test before seen[0] is read from an
        // empty vector.
        ASSERT_EQ(recorder.seen.size(), 2u);
        EXPECT_EQ(recorder.seen[0].first, SdlInput::kMouseTouchId);
        EXPECT_NEAR(recorder.seen[0].second.x, c.x, 0.01)
            << c.w << "x" << c.h << " at " << c.px << "," << c.py;
        EXPECT_NEAR(recorder.seen[0].second.y, c.y, 0.01)
            << c.w << "x" << c.h << " at " << c.px << "," << c.py;
    }
}

TEST_F(SdlInputTest, FingersAreFractionsOfTheWindowAndEachGetsItsOwnTouch) {
    resize(600, 800);
    input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 78, 0.25f, 0.75f));
    input.handle(finger(SDL_FINGERMOTION, 77, 1.0f, 0.5f));
    input.handle(finger(SDL_FINGERUP, 77, 1.0f, 0.5f));
    input.handle(finger(SDL_FINGERUP, 78, 0.25f, 0.75f));
    // A mouse event that SDL made from a finger is not a second touch.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(recorder.seen.size(), 5u);
    // Touch ids are compared with each other and not with 77 and 78, so SdlInput is free to number
    // touches its own way.
    const int first = recorder.seen[0].first, second = recorder.seen[1].first;
    EXPECT_NE(first, second);
    EXPECT_NE(first, SdlInput::kMouseTouchId);
    EXPECT_NEAR(recorder.seen[0].second.x, 320, 0.01);
    EXPECT_NEAR(recorder.seen[0].second.y, 568, 0.01);
    EXPECT_NEAR(recorder.seen[1].second.x, 160, 0.01);
    EXPECT_NEAR(recorder.seen[1].second.y, 354.667, 0.01);
    EXPECT_EQ(recorder.seen[2].first, first);
    EXPECT_NEAR(recorder.seen[2].second.x, 640, 0.01);
    EXPECT_EQ(recorder.seen[4].first, second);
}

TEST_F(SdlInputTest, MouseMovesCountOnlyWhileTheButtonIsDown) {
    resize(640, 1136);
    SDL_Event motion = blank(SDL_MOUSEMOTION);
    motion.motion.x = 5;
    motion.motion.y = 6;
    input.handle(motion);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2));
    input.handle(motion);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 5, 6));
    input.handle(motion);
    ASSERT_EQ(recorder.seen.size(), 3u);
    // At 640x1136 one pixel is one design unit, so only y is flipped: 1136 - 6 = 1130. The motions
    // before the press and after the release left no entry.
    EXPECT_EQ(recorder.seen[1].second, Vec2(5, 1130));
}

class BackCounter : public Layer {
  public:
    const char* typeName() const override { return "BackCounter"; }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    Scene* scene = Scene::create();
    auto* layer = createNode<BackCounter>();
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    // A step of zero time lets the Director take up the scene before the keys arrive.
    Director::getInstance()->step(0);
    input.handle(key(SDL_SCANCODE_ESCAPE));
    input.handle(key(SDL_SCANCODE_AC_BACK));
    input.handle(key(SDL_SCANCODE_A));
    SDL_Event repeat = key(SDL_SCANCODE_ESCAPE);
    repeat.key.repeat = 1;
    input.handle(repeat);
    // Escape and AC_BACK count once each; the A key and the auto-repeat of a held Escape add
    // nothing.
    EXPECT_EQ(layer->backs, 2);
}

TEST_F(SdlInputTest, WhatTheApplicationMustDoItselfIsReturned) {
    EXPECT_EQ(input.handle(blank(SDL_QUIT)), SdlInput::Result::Quit);
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)), SdlInput::Result::Background);
    EXPECT_EQ(input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED)), SdlInput::Result::Foreground);
    resize(450, 975);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(450, 975));
    // The scale is 975/1136, so 450 / 0.8583 = 524.31 design columns show, and the origin is half
    // of the rest: (640 - 524.31) / 2 = 57.85.
    EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, 524.31, 0.01);
    EXPECT_NEAR(Director::getInstance()->getVisibleOrigin().x, 57.846, 0.01);
}

}  // namespace
}  // namespace engine
