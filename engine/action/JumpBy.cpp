/*
 * Moves a node by a straight offset with parabolic hops on top, both measured from the start
 * position recorded in startWithTarget.
 */
#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->height_ = height;
    action->jumps_ = jumps;
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousPosition_ = startPosition_ = target->getPosition();
}

void JumpBy::update(float time) {
    if (!target_) return;
    // Progress within the current hop: with 2 jumps, 0.25 gives 0.5, the top at full height. At
    // progress 1 it is 0, so the node lands exactly on the offset.
    const float frac = std::fmod(time * static_cast<float>(jumps_), 1.0f);
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * time;
    const float x = delta_.x * time;
    // Movement from elsewhere since the last update is added to the start, not overwritten.
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 position = startPosition_ + Vec2{x, y};
    target_->setPosition(position);
    previousPosition_ = position;
}

}  // namespace engine
