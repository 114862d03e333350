/*
 * Moves a node along a cubic curve by adding the curve's offset at the current progress to a start
 * position, which startWithTarget must record before the first update.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->config_ = config;
    action->autorelease();
    return action;
}

// The four weights add up to 1, so the result is a at t = 0 and d at t = 1.
float BezierBy::bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousPosition_ = startPosition_ = target->getPosition();
}

void BezierBy::update(float time) {
    if (!target_) return;
    const float x =
        bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, time);
    const float y =
        bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, time);
    // Any movement the node got from elsewhere since the last update shifts the start, so both
    // movements add up.
    startPosition_ += target_->getPosition() - previousPosition_;
    const Vec2 position = startPosition_ + Vec2{x, y};
    target_->setPosition(position);
    previousPosition_ = position;
}

}  // namespace engine
