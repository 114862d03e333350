/*
 * Uses the shared bounce curve as it is: it first reaches 1 at 1 / 2.75, then dips three times
 * before the end.
 */
#include "engine/action/EaseBounceOut.h"

#include "engine/action/EaseBounce.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseBounceOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBounceOut::ease(float time) const {
    return EaseBounce::bounceTime(time);
}

}  // namespace engine
