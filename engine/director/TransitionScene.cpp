/*
 * Holds two scenes while an effect runs and then hands the stage to the incoming one. onEnter
 * starts the new scene and turns touches off, a subclass runs the effect and calls finish, and
 * finish schedules setNewScene, which asks the director for the replacement. The onExit that
 * follows completes both scenes' hooks. Both scenes stay retained from initWithDuration to the
 * destructor.
 */
#include "engine/director/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        Log::error("Transition: the incoming scene is null");
        return false;
    }
    if (!Scene::init()) return false;
    Director* director = Director::getInstance();
    duration_ = duration;
    inScene_ = scene;
    inScene_->retain();
    outScene_ = director->getRunningScene();
    if (!outScene_) {
        // Nothing on the stage yet: transition from an empty scene.
        outScene_ = Scene::create();
    }
    outScene_->retain();
    // Both pointers are retained before this check, so the destructor's two releases balance even
    // when they are the same scene and create deletes the transition.
    if (inScene_ == outScene_) {
        Log::error("Transition: the incoming scene is the running scene");
        return false;
    }
    return true;
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& transform) {
    Scene* first = isInSceneOnTop() ? outScene_ : inScene_;
    Scene* second = isInSceneOnTop() ? inScene_ : outScene_;
    // The scene visited second covers the first.
    first->visit(renderer, transform);
    second->visit(renderer, transform);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // No input while the scenes change places.
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_) outScene_->cleanup();
}

void TransitionScene::abandon() {
    // The Scene:: calls bypass the overrides above, since TransitionScene::onExit would tell the
    // incoming scene that it has arrived. The outgoing scene gets just onExit because onEnter
    // already sent it onExitTransitionDidStart.
    Scene::onExitTransitionDidStart();
    Scene::onExit();
    outScene_->onExit();
    inScene_->onExitTransitionDidStart();
    inScene_->onExit();
    Scene::cleanup();
    outScene_->cleanup();
    inScene_->cleanup();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    // The incoming scene as it will stand on its own.
    inScene_->setVisible(true);
    inScene_->setPosition(0, 0);
    inScene_->setScale(1);
    inScene_->setRotation(0);
    outScene_->setVisible(false);
    outScene_->setPosition(0, 0);
    outScene_->setScale(1);
    outScene_->setRotation(0);
    // Waits for a scheduler tick, so the replacement is not requested from inside the action or
    // timer that called finish.
    scheduleOnce([this](float dt) { setNewScene(dt); }, "TransitionScene::setNewScene", 0);
}

void TransitionScene::setNewScene(float) {
    unschedule("TransitionScene::setNewScene");
    Director* director = Director::getInstance();
    // Hand the stage to the incoming scene; whether the outgoing one is cleaned
    // up was decided by the push or replace that started the transition.
    cleanupOutScene_ = director->isSendCleanupToScene();
    director->replaceScene(inScene_);
    director->getTouchDispatcher()->setDispatchEvents(true);
    // finish hid the outgoing scene; one that stays on the stack must be visible when it comes
    // back.
    outScene_->setVisible(true);
}

}  // namespace engine
