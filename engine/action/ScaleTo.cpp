/*
 * Scales both axes linearly between the scale read at start and the end values. Updates use only
 * start and delta, so a derived class can change the goal by replacing the deltas after this
 * start.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    deltaX_ = endScaleX_ - startScaleX_;
    deltaY_ = endScaleY_ - startScaleY_;
}

void ScaleTo::update(float time) {
    if (!target_) return;
    target_->setScaleX(startScaleX_ + deltaX_ * time);
    target_->setScaleY(startScaleY_ + deltaY_ * time);
}

}  // namespace engine
