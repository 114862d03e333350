/*
 * Turns a fixed landing point into the delta that the inherited hop code uses. The delta is worked
 * out at start, from wherever the target then stands.
 */
#include "engine/action/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->endPosition_ = position;
    action->height_ = height;
    action->jumps_ = jumps;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = endPosition_ - target->getPosition();
}

}  // namespace engine
