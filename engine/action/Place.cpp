/*
 * Sets the stored position on each update whatever the time, and does nothing without a target.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
