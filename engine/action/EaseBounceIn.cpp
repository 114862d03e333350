/*
 * Mirrors the shared bounce curve in both time and value, so 0 still gives 0 and 1 gives 1.
 */
#include "engine/action/EaseBounceIn.h"

#include "engine/action/EaseBounce.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseBounceIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseBounceIn::ease(float time) const {
    return 1 - EaseBounce::bounceTime(1 - time);
}

}  // namespace engine
