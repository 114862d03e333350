/*
 * Maps one overall time fraction onto rounds of an inner action, restarting that action at each
 * round boundary and counting finished rounds.
 */
#include "engine/action/Repeat.h"

#include <cmath>

#include "engine/action/ActionInstant.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->innerInstant_ = dynamic_cast<ActionInstant*>(action) != nullptr;
    // An instant action repeated n times happens n times at the start.
    if (repeat->innerInstant_ && times > 0) repeat->times_ = times - 1;
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    total_ = 0;
    // Boundaries are fractions of the whole: a 2 s action run 4 times lasts 8 s, so its first
    // round ends at 0.25.
    nextDt_ = inner_->getDuration() / duration_;
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float time) {
    // Read once, so that rounds restart on the same target even if an inner update changes the
    // member.
    Node* target = target_;
    if (time >= nextDt_) {
        // A long frame can pass several boundaries: going from 0.1 to 0.6 with 4 rounds finishes
        // those ending at 0.25 and 0.5.
        while (time > nextDt_ && total_ < times_) {
            inner_->update(1);
            ++total_;
            inner_->stop();
            inner_->startWithTarget(target);
            nextDt_ += inner_->getDuration() / duration_;
        }
        // At the very end the last round counts even when time == nextDt_.
        if (time >= 1.0f && total_ < times_) ++total_;
        if (!innerInstant_) {
            if (total_ == times_) {
                inner_->update(1);
                inner_->stop();
            } else {
                inner_->update(time - (nextDt_ - inner_->getDuration() / duration_));
            }
        }
    } else {
        // Within a round, the fraction restarts from 0: with 4 rounds, 0.3 gives 1.2 and so 0.2 of
        // the second.
        inner_->update(std::fmod(time * static_cast<float>(times_), 1.0f));
    }
}

}  // namespace engine
