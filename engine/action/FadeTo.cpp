/*
 * Blends opacity in a straight line from the value found at the start to the one given: from 200
 * to 100, progress 0.25 gives 175.
 */
#include "engine/action/FadeTo.h"

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated fade sets out from the opacity of that moment.
    from_ = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!target_) return;
    const float value =
        static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * time;
    target_->setOpacity(static_cast<std::uint8_t>(value));
}

}  // namespace engine
