/*
 * Turns absolute curve points into offsets from the node's position at the start, which the
 * inherited update then follows.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->toConfig_ = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // toConfig_ is left as it was, so each start converts afresh: x 100 from a start at 30 gives
    // 70.
    config_.controlPoint1 = toConfig_.controlPoint1 - start;
    config_.controlPoint2 = toConfig_.controlPoint2 - start;
    config_.endPosition = toConfig_.endPosition - start;
}

}  // namespace engine
