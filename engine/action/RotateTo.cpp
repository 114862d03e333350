/*
 * Picks the signed turn once at start, then applies a share of it on each update.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->destination_ = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The sign is kept: 370 becomes 10 and -370 becomes -10.
    start_ = start_ > 0 ? std::fmod(start_, 360.0f) : std::fmod(start_, -360.0f);
    diff_ = destination_ - start_;
    if (diff_ > 180) diff_ -= 360;
    // From 350 to 10 the difference of -340 becomes 20, crossing zero.
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float time) {
    if (target_) target_->setRotation(start_ + diff_ * time);
}

}  // namespace engine
