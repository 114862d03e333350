/*
 * Hides the change of scenes behind a coloured veil: a LayerColor child goes from clear to solid,
 * hideOutShowIn swaps the scenes under it, the veil clears again and finish ends the effect.
 * onExit then removes the veil by its tag.
 */
#include "engine/director/TransitionFade.h"

#include "engine/action/CallFunc.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Sequence.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::kBlack);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    // Alpha 0 makes the veil start clear; FadeIn raises it.
    color_ = Color4B(color, 0);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    LayerColor* veil = LayerColor::create(color_);
    // The incoming scene is drawn on top by default, so it stays hidden until the veil covers
    // both; with a duration of 1 that is at 0.5.
    inScene_->setVisible(false);
    addChild(veil, 2, kFadeTag);
    // Into the colour, swap the scenes, out of the colour, done.
    veil->runAction(Sequence::create(
        FadeIn::create(duration_ / 2), CallFunc::create(this, &TransitionScene::hideOutShowIn),
        FadeOut::create(duration_ / 2), CallFunc::create(this, &TransitionScene::finish)));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kFadeTag, true);
}

}  // namespace engine
