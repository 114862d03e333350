/*
 * Moves the target by setting an absolute position on each update, shifted by whatever others
 * added in between.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousPosition_ = startPosition_ = target->getPosition();
}

void MoveBy::update(float time) {
    if (!target_) return;
    // Keep what others moved since the last update.
    startPosition_ += target_->getPosition() - previousPosition_;
    // With a delta of 10 from 0, half time gives 5; if another action then adds 3, the start
    // becomes 3 and the move ends at 13.
    const Vec2 position = startPosition_ + delta_ * time;
    target_->setPosition(position);
    previousPosition_ = position;
}

}  // namespace engine
