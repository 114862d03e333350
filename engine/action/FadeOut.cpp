/*
 * Sets opacity from the progress still to go, without reading the old value; 0.25 leaves 191, with
 * the fraction cut off.
 */
#include "engine/action/FadeOut.h"

#include "engine/scene/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void FadeOut::update(float time) {
    if (target_) target_->setOpacity(static_cast<GLubyte>(255 * (1 - time)));
}

}  // namespace engine
