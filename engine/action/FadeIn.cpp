/*
 * Sets opacity straight from progress, without reading the old value; fractions are cut off, so
 * 0.5 gives 127.
 */
#include "engine/action/FadeIn.h"

#include "engine/scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void FadeIn::update(float time) {
    if (target_) target_->setOpacity(static_cast<GLubyte>(255 * time));
}

}  // namespace engine
