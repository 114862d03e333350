/*
 * Turns the target from the rotation read at start, setting an absolute angle on each update, so a
 * rotation set by others in between is overwritten.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->angle_ = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float time) {
    if (target_) target_->setRotation(start_ + angle_ * time);
}

}  // namespace engine
