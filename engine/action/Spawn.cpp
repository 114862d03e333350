/*
 * Runs two actions side by side by giving both the same time fraction, which works because they
 * are padded to equal length when paired. Longer lists are built from such pairs. Starting,
 * updating and stopping go to the first action before the second.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

namespace engine {

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return nullptr;
    const float d1 = one->getDuration();
    const float d2 = two->getDuration();
    auto* spawn = new Spawn();
    spawn->initWithDuration(std::max(d1, d2));
    // The shorter one is padded with a delay so both end together.
    if (d1 > d2) {
        // With 3 s and 1 s, the second becomes a sequence of itself and a 2 s delay, so it is
        // finished at a third of the shared time.
        two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    } else if (d2 > d1) {
        one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    }
    spawn->one_ = one;
    spawn->two_ = two;
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return chain<Spawn>(actions, &Spawn::createWithTwoActions);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithArray(std::vector<FiniteTimeAction*>(actions));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float time) {
    one_->update(time);
    two_->update(time);
}

}  // namespace engine
