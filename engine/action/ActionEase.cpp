/*
 * Starts and stops the inner action together with the easing, but drives it only through update()
 * with curved time, never through its own step().
 */
#include "engine/action/ActionEase.h"

namespace engine {

void ActionEase::initWithAction(ActionInterval* action) {
    ActionInterval::initWithDuration(action->getDuration());
    inner_ = action;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    inner_->update(ease(time));
}

}  // namespace engine
