#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/director/ResolutionPolicy.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Sprite;
class TouchDispatcher;

// Runs the scenes. Time is virtual: nothing moves unless step(dt) is called (by
// the backend's frame loop, the scripted runner or a test). One frame, step(dt):
// the scheduler (timers, then actions and per-frame updates), the switch to a
// scene asked for during the frame, drawing on the installed renderer, and the
// autorelease pool drained. With the animation stopped a step only drains the
// pool.
//
// Scene changes asked for with run/push/replace/pop take effect at the next
// step; the hooks then go, for a plain change: old
// onExitTransitionDidStart, old onExit, (old cleanup unless it stays on the
// stack), new onEnter, new onEnterTransitionDidFinish. Transitions (a
// TransitionScene given to replaceScene/pushScene) have their own order.
class Director {
  public:
    static Director* getInstance();
    // The design size every screen is laid out in, the director's from
    // start-up: what the game sets, what renderers and screenshots ask for.
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    // Back to a clean state: every scene exited and released, timers, actions,
    // touch and key handlers dropped, the animation running, the frame and the
    // design resolution as after start-up (640x1136, no border).
    static void purge();

    // Display.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The design size.
    const Size& getWinSize() const { return designSize_; }
    // How far NoBorder may crop: at most `x` design units off each of the left
    // and right sides and `y` off the top and the bottom. Where the frame's shape
    // would crop more, the scale shrinks until it crops no more than that, and
    // the frame shows bands beyond the design area (the backdrop). Zero on both
    // axes keeps the whole design area on every shape; a negative value lifts
    // the limit on that axis (the plain policy, as after start-up).
    void setNoBorderCropLimit(float x, float y);
    // The part of the design area that the frame shows, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The part of design space that the frame covers: the visible area, plus
    // the bands beyond the design area where the policy leaves them. A frontend
    // maps this rectangle onto its whole frame.
    Rect getFrameRect() const;
    // The middle of the visible part, where screens centre their backgrounds and panels.
    Vec2 getVisibleCentre() const;
    // Frame pixels per design unit, on both axes.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // A point in frame pixels (origin top-left, y down) to design coordinates.
    Vec2 convertToDesign(const Vec2& framePoint) const;
    // A design point to frame pixels (origin top-left).
    Vec2 convertToFrame(const Vec2& designPoint) const;

    // The frame loop.
    void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void step(float dt);
    // One frame at the animation interval.
    void mainLoop() { step(static_cast<float>(animationInterval_)); }
    // The game time until a step would change anything: 0 while an action
    // runs, a per-frame update is scheduled or a scene change is pending; the
    // time to the next timer otherwise (infinity: none). A frame loop whose
    // last frame drew nothing new may sleep this long (input aside) and then
    // step the time it slept.
    float timeUntilNextChange() const;
    // Game time that has been stepped (paused frames included).
    double getTotalTime() const { return totalTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }

    // Drawing: the running scene, on the renderer given (or the installed one).
    // Where the frame shows bands beyond the design area, the backdrop is drawn
    // over the whole frame rectangle first and the scene is clipped to the
    // visible area, so that nothing the design area would crop shows in a band.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void drawScene(Renderer& renderer);
    // The picture that fills the bands: an image file, scaled to cover the
    // frame rectangle and centred on it. Empty: the bands stay the clear colour.
    // False (logged) when the image cannot be loaded.
    bool setBackdrop(const std::string& imageFile);
    // Called by a layer drawn in drawScene whose colour also covers the
    // bands (LayerColor::setCoversBands): once the clipped scene is drawn,
    // each such colour is drawn over the bands, in the order the layers were
    // drawn. Ignored outside drawScene and on a frame without bands.
    void coverBands(const Color4B& color);

    // Scenes.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Back to the scene below; with none below, the director ends.
    void popScene();
    void popToRootScene();
    // Drops every scene stacked beneath the top one (they are off the stage):
    // each is cleaned up and released. For a scene that comes back by
    // replacing the screen pushed over it with a fresh copy of itself, so that
    // such visits do not pile up copies beneath.
    void removeScenesBelowRunning();
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }
    std::size_t getSceneCount() const { return scenes_.size(); }
    // Whether the scene that is leaving is cleaned up (false while pushing).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    // Leaves every scene; the next step finishes it.
    void end();

    // Input.
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }
    // The Back key, to the layers on the stage that enabled the keypad.
    void dispatchBackKey();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

    ~Director();

  private:
    Director();
    void reset();
    void setNextScene();
    void purgeScenes();
    void updateScale();
    void drawBackdrop(Renderer& renderer, const Rect& frame);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    Renderer* renderer_ = nullptr;

    Size frameSize_{kDesignWidth, kDesignHeight};
    Size designSize_{kDesignWidth, kDesignHeight};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    Vec2 cropLimit_{-1, -1};
    RefPtr<Sprite> backdrop_;
    // The colours covering the bands in the frame being drawn.
    std::vector<Color4B> bandCovers_;
    bool collectingBandCovers_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool paused_ = false;
    double totalTime_ = 0;
    unsigned totalFrames_ = 0;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    std::vector<Scene*> scenes_;
    bool sendCleanupToScene_ = false;
    bool purgeNextLoop_ = false;
};

}  // namespace engine
