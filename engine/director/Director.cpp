/*
 * Runs the frame loop, the scene stack and the mapping between design and frame coordinates. Calls
 * that change the scene alter the stack and leave the new scene in `nextScene_`; `step` makes the
 * switch after the scheduler's update and before drawing, while `runWithScene` makes it at once.
 * The stack, `nextScene_` and `runningScene_` each own a reference to the scenes they hold. The
 * coordinate methods all work from the scales that `updateScale` derives again whenever the frame,
 * the design size, the policy or the crop limit changes.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <limits>

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sched/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive everything still reach the scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {
    reset();
}

Director::~Director() = default;

// Shared by the constructor and `purge`. It comes last in `purge` because it schedules the action
// manager anew, after `unscheduleAll`.
void Director::reset() {
    // The action manager runs before every other update.
    scheduler_->scheduleUpdate(actionManager_.get(), Scheduler::kPrioritySystem, false,
                               [manager = actionManager_.get()](float dt) { manager->update(dt); });
    frameSize_ = Size(kDesignWidth, kDesignHeight);
    designSize_ = Size(kDesignWidth, kDesignHeight);
    policy_ = ResolutionPolicy::NoBorder;
    // A negative limit means that the axis has none.
    cropLimit_ = Vec2(-1, -1);
    backdrop_ = nullptr;
    updateScale();
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    paused_ = false;
    totalTime_ = 0;
    totalFrames_ = 0;
    sendCleanupToScene_ = false;
    purgeNextLoop_ = false;
    touchDispatcher_->setDispatchEvents(true);
}

void Director::purge() {
    Director* director = getInstance();
    director->purgeScenes();
    director->touchDispatcher_->cancelAllTouches();
    director->touchDispatcher_->removeAllDelegates();
    director->keypadDispatcher_->removeAllDelegates();
    // Actions and timers go before the pool is drained: they may hold the last
    // references to nodes the pool would otherwise free under them.
    director->actionManager_->removeAllActions();
    director->scheduler_->unscheduleAll();
    AutoreleasePool::getInstance().clear();
    director->renderer_ = nullptr;
    director->reset();
}

void Director::purgeScenes() {
    // The member is cleared first, so that exit callbacks find no running scene; the local pointer
    // carries its reference to the release near the end.
    Scene* running = runningScene_;
    runningScene_ = nullptr;
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        transition->abandon();
    } else if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    std::vector<Scene*> scenes;
    // Moved into a local vector, so that a cleanup callback which touches the stack cannot disturb
    // the loop.
    scenes.swap(scenes_);
    for (Scene* scene : scenes) {
        // The running scene had its cleanup above; here it only loses the stack's reference.
        if (scene != running) scene->cleanup();
        scene->release();
    }
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (running) running->release();
    purgeNextLoop_ = false;
}

void Director::setFrameSize(float width, float height) {
    // A zero size would give a zero scale, by which the coordinate methods divide. The previous
    // size stays in force.
    if (width <= 0 || height <= 0) {
        Log::error("Director: frame size %.0fx%.0f is not usable", static_cast<double>(width),
                   static_cast<double>(height));
        return;
    }
    frameSize_ = Size(width, height);
    updateScale();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The scales are computed by dividing by this size, so zero is refused and the previous size
    // and policy stay.
    if (width <= 0 || height <= 0) {
        Log::error("Director: design resolution %.0fx%.0f is not usable", static_cast<double>(width),
                   static_cast<double>(height));
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateScale();
}

void Director::setNoBorderCropLimit(float x, float y) {
    cropLimit_ = Vec2(x, y);
    updateScale();
}

void Director::updateScale() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder: {
            // The larger scale fills the frame and crops the other axis. A 640x960 design on a
            // 640x1136 frame gets max(1, 1.183) = 1.183; a crop limit of 20 on x lowers that to
            // 640 / (640 - 40) = 1.067, which leaves part of the frame's height uncovered.
            float scale = std::max(scaleX_, scaleY_);
            // The scale at which the frame crops exactly the limit off each side.
            if (cropLimit_.x >= 0 && designSize_.width > 2 * cropLimit_.x)
                scale = std::min(scale, frameSize_.width / (designSize_.width - 2 * cropLimit_.x));
            // A limit of half the design height or more would make the divisor zero or negative,
            // so it counts as no limit; the width is treated alike.
            if (cropLimit_.y >= 0 && designSize_.height > 2 * cropLimit_.y)
                scale = std::min(scale, frameSize_.height / (designSize_.height - 2 * cropLimit_.y));
            scaleX_ = scaleY_ = scale;
            break;
        }
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
}

// Only NoBorder can crop. The minimum caps each side at the design size where a crop limit leaves
// the frame larger: in the example at `updateScale`, 640 / 1.067 = 600 wide, but 960 high rather
// than 1065.
Size Director::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
    return Size(std::min(designSize_.width, frameSize_.width / scaleX_),
                std::min(designSize_.height, frameSize_.height / scaleY_));
}

Vec2 Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Vec2{(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

// The whole frame in design units, which may reach past the design area: the same example gives
// 600x1065 with its origin at (20, -52.5).
Rect Director::getFrameRect() const {
    const Size covered(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return Rect((designSize_.width - covered.width) / 2, (designSize_.height - covered.height) / 2,
                covered.width, covered.height);
}

Vec2 Director::getVisibleCentre() const {
    const Size visible = getVisibleSize();
    const Vec2 origin = getVisibleOrigin();
    return Vec2{origin.x + visible.width / 2, origin.y + visible.height / 2};
}

// Frame y counts down from the top and design y up from the bottom, hence the subtraction from the
// design height. In the example at `updateScale` the frame's corner (0, 0) becomes (20, 1012.5), a
// point above the design area.
Vec2 Director::convertToDesign(const Vec2& framePoint) const {
    // The design area is centred on the frame at the scale.
    const float viewW = designSize_.width * scaleX_, viewH = designSize_.height * scaleY_;
    const float left = (frameSize_.width - viewW) / 2, top = (frameSize_.height - viewH) / 2;
    return Vec2{(framePoint.x - left) / scaleX_, designSize_.height - (framePoint.y - top) / scaleY_};
}

// The inverse of `convertToDesign`, with the same centring and the same flip of y.
Vec2 Director::convertToFrame(const Vec2& designPoint) const {
    const float viewW = designSize_.width * scaleX_, viewH = designSize_.height * scaleY_;
    const float left = (frameSize_.width - viewW) / 2, top = (frameSize_.height - viewH) / 2;
    return Vec2{left + designPoint.x * scaleX_, top + (designSize_.height - designPoint.y) * scaleY_};
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::step(float dt) {
    // A purge takes the whole step: nothing is updated or drawn in it.
    if (purgeNextLoop_) {
        purgeScenes();
        AutoreleasePool::getInstance().clear();
        return;
    }
    if (animating_) {
        totalTime_ += dt;
        ++totalFrames_;
        // Pausing holds back only the scheduler; the time and frame totals, scene switches and
        // drawing go on.
        if (!paused_) scheduler_->update(dt);
        // Switching after the update lets callbacks finish with the old scene still on the stage,
        // and switching before the drawing lets this frame show the new one.
        if (nextScene_) setNextScene();
        if (renderer_) drawScene(*renderer_);
    }
    // Drained last, so that objects autoreleased during the update or the switch live through the
    // drawing.
    AutoreleasePool::getInstance().clear();
}

// Zero means that the very next step has something to do, infinity that no change is due. The
// pending purge and scene are tested before the pause, because a paused director still handles
// both.
float Director::timeUntilNextChange() const {
    if (purgeNextLoop_ || nextScene_) return 0;
    if (!animating_ || paused_) return std::numeric_limits<float>::infinity();
    if (actionManager_->hasRunningActions()) return 0;
    return scheduler_->timeUntilNextCall(actionManager_.get());
}

void Director::drawScene(Renderer& renderer) {
    if (!runningScene_) return;
    const Rect frame = getFrameRect();
    const Rect visible(getVisibleOrigin(), getVisibleSize());
    // A hair of slack, so that float rounding on a frame of the design's shape draws no band.
    constexpr float kSlack = 0.01f;
    // The frame is larger than the visible area when the policy or a crop limit leaves strips of
    // it uncovered.
    const bool bands =
        frame.size.width > visible.size.width + kSlack || frame.size.height > visible.size.height + kSlack;
    if (!bands) {
        runningScene_->visit(renderer, AffineTransform::identity());
        return;
    }
    drawBackdrop(renderer, frame);
    renderer.pushClip(visible);
    bandCovers_.clear();
    // While this is set, `coverBands` notes the colours reported during the visit. The clip keeps
    // the scene itself out of the bands, so these colours are drawn there afterwards.
    collectingBandCovers_ = true;
    runningScene_->visit(renderer, AffineTransform::identity());
    collectingBandCovers_ = false;
    renderer.popClip();
    if (bandCovers_.empty()) return;
    // The bands: above and below the visible area across the frame, and
    // left and right of it between those.
    const float x0 = frame.getMinX(), x1 = frame.getMaxX(), y0 = frame.getMinY(), y1 = frame.getMaxY();
    const float vx0 = visible.getMinX(), vx1 = visible.getMaxX(), vy0 = visible.getMinY(),
                vy1 = visible.getMaxY();
    const Rect bandRects[] = {Rect(x0, vy1, x1 - x0, y1 - vy1), Rect(x0, y0, x1 - x0, vy0 - y0),
                              Rect(x0, vy0, vx0 - x0, vy1 - vy0), Rect(vx1, vy0, x1 - vx1, vy1 - vy0)};
    // Colours are drawn in the order they were reported, so a later one lies over an earlier one.
    for (const Color4B& color : bandCovers_) {
        for (const Rect& band : bandRects) {
            // Bands without area are skipped: in the example at `updateScale` the strips above and
            // below are 52.5 high, while those at the sides have no width.
            if (band.size.width <= kSlack || band.size.height <= kSlack) continue;
            SolidQuad quad;
            quad.vertices = {Vec2(band.getMinX(), band.getMinY()), Vec2(band.getMaxX(), band.getMinY()),
                             Vec2(band.getMinX(), band.getMaxY()), Vec2(band.getMaxX(), band.getMaxY())};
            quad.color = color;
            renderer.drawSolid(quad);
        }
    }
    bandCovers_.clear();
}

// Does nothing unless `drawScene` is visiting a scene with bands, so callers need not check for
// bands first.
void Director::coverBands(const Color4B& color) {
    if (collectingBandCovers_) bandCovers_.push_back(color);
}

bool Director::setBackdrop(const std::string& imageFile) {
    // Dropped before the new image is tried, so a failed call leaves no backdrop rather than the
    // old one.
    backdrop_ = nullptr;
    if (imageFile.empty()) return true;
    // A sprite whose image is missing has said so and has no size.
    Sprite* sprite = Sprite::create(imageFile);
    if (!sprite || sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0) return false;
    backdrop_ = sprite;
    return true;
}

void Director::drawBackdrop(Renderer& renderer, const Rect& frame) {
    if (!backdrop_) return;
    const Size picture = backdrop_->getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    backdrop_->setPosition(Vec2(frame.getMidX(), frame.getMidY()));
    // The larger ratio covers the frame without distortion: a 100x100 picture on a 600x1065 frame
    // is scaled by 10.65 and overhangs at the sides.
    backdrop_->setScale(std::max(frame.size.width / picture.width, frame.size.height / picture.height));
    backdrop_->visit(renderer, AffineTransform::identity());
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::runWithScene: the scene is null");
        return;
    }
    if (runningScene_ || !scenes_.empty()) {
        Log::error("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    pushScene(scene);
    // The first scene starts at once, so that the first frame shows it.
    setNextScene();
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::pushScene: the scene is null");
        return;
    }
    // The scene being covered stays on the stack and may return, so it leaves the stage without
    // cleanup.
    sendCleanupToScene_ = false;
    scene->retain();
    scenes_.push_back(scene);
    // A scene still waiting from an earlier call in the same frame loses its turn, and with it
    // only this reference.
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    nextScene_->retain();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("Director::replaceScene: the scene is null");
        return;
    }
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    // Retained before the old top is released, so that replacing a scene with itself cannot free
    // it in between.
    scene->retain();
    scenes_.back()->release();
    scenes_.back() = scene;
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    nextScene_->retain();
}

void Director::popScene() {
    if (scenes_.empty()) return;
    Scene* top = scenes_.back();
    scenes_.pop_back();
    // The scene that goes stays alive until the switch has taken it off the stage.
    top->autorelease();
    // Popping the last scene ends the run, since no scene is left to switch to.
    if (scenes_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    if (nextScene_) nextScene_->release();
    nextScene_ = scenes_.back();
    nextScene_->retain();
}

void Director::popToRootScene() {
    while (scenes_.size() > 1) {
        Scene* scene = scenes_.back();
        scenes_.pop_back();
        // The running scene is still on the stage; `setNextScene` cleans it up after its exit, as
        // the flag set below asks.
        if (scene != runningScene_) scene->cleanup();
        scene->autorelease();
    }
    if (scenes_.empty()) return;
    sendCleanupToScene_ = true;
    if (nextScene_) nextScene_->release();
    nextScene_ = scenes_.back();
    nextScene_->retain();
}

void Director::removeScenesBelowRunning() {
    if (scenes_.size() < 2) return;
    std::vector<Scene*> below(scenes_.begin(), scenes_.end() - 1);
    // Taken off the stack before any cleanup runs, so that the callbacks already see the shortened
    // stack.
    scenes_.erase(scenes_.begin(), scenes_.end() - 1);
    for (Scene* scene : below) {
        if (scene != runningScene_) scene->cleanup();
        scene->autorelease();
    }
}

void Director::end() {
    // Only a flag, so that the scene code calling this can finish; the next `step` tears the
    // scenes down.
    purgeNextLoop_ = true;
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before the callbacks run, so that a scene change requested in `onExit` or `onEnter`
    // is kept for a later switch. The reference passes on to `runningScene_` without another
    // retain.
    nextScene_ = nullptr;
    // Determined now, because the release below may destroy the old scene.
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition takes the old scene off the stage itself.
    if (!nextIsTransition && runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    Scene* previous = runningScene_;
    runningScene_ = next;
    if (previous) previous->release();
    // The transition already brought the new scene on the stage.
    if (!runningIsTransition && runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::dispatchBackKey() {
    keypadDispatcher_->dispatchBackClicked();
}

}  // namespace engine
