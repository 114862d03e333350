#include "engine/action/Sequence.h"

namespace engine {

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return nullptr;
    auto* sequence = new Sequence();
    sequence->initWithDuration(one->getDuration() + two->getDuration());
    sequence->actions_[0] = one;
    sequence->actions_[1] = two;
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return chain<Sequence>(actions, &Sequence::createWithTwoActions);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithArray(std::vector<FiniteTimeAction*>(actions));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    split_ = actions_[0]->getDuration() / duration_;
    last_ = -1;
}

void Sequence::stop() {
    if (last_ != -1) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float time) {
    // The target is read once: an action in the sequence may stop everything on
    // it, and the sequence still finishes this update.
    Node* target = target_;
    int found;
    float localTime;
    if (time < split_) {
        found = 0;
        localTime = split_ != 0 ? time / split_ : 1;
    } else {
        found = 1;
        localTime = split_ == 1 ? 1 : (time - split_) / (1 - split_);
    }

    if (found == 1) {
        if (last_ == -1) {
            // The first action was skipped over: run it through to its end.
            actions_[0]->startWithTarget(target);
            actions_[0]->update(1);
            actions_[0]->stop();
        } else if (last_ == 0) {
            actions_[0]->update(1);
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // Going backwards (a reversed time curve).
        actions_[1]->update(0);
        actions_[1]->stop();
    }

    if (found == last_ && actions_[found]->isDone()) return;
    if (found != last_) actions_[found]->startWithTarget(target);
    actions_[found]->update(localTime);
    last_ = found;
}

}  // namespace engine
