#include "engine/action/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    if (inner_->isDone() && target) {
        const float overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target);
        // The restarted round's first step only marks its start; then the
        // time past the end is carried into it.
        inner_->step(0);
        inner_->step(overshoot);
    }
}

}  // namespace engine
