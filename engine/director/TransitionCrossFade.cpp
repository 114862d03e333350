/*
 * Fades the outgoing scene out over the incoming one. onEnter gives the old scene an off-screen
 * composite, fadeStep lowers its opacity as time passes and calls finish at the end, and onExit
 * takes the composite off again.
 */
#include "engine/director/TransitionCrossFade.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/scene/Renderer.h"

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* transition = new TransitionCrossFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    elapsed_ = 0;
    auto composite = std::make_unique<LayerComposite>();
    composite->opacity = 255;
    outScene_->setGrid(std::move(composite));
    schedule(&TransitionCrossFade::fadeStep);
}

void TransitionCrossFade::fadeStep(float dt) {
    elapsed_ += dt;
    if (LayerComposite* composite = outScene_->getGrid()) composite->opacity = outgoingOpacity();
    if (elapsed_ >= duration_) {
        unschedule(&TransitionCrossFade::fadeStep);
        finish();
    }
}

std::uint8_t TransitionCrossFade::outgoingOpacity() const {
    // A zero duration counts as complete, which avoids dividing by zero; 0.5 s into a 2 s fade
    // gives t = 0.25 and 191.25, rounded to 191.
    const float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    return static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - t)));
}

void TransitionCrossFade::onExit() {
    TransitionScene::onExit();
    outScene_->setGrid(nullptr);
}

}  // namespace engine
