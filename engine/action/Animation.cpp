/*
 * Builds the frame list and adds up its delay units, from which the length of a loop is worked
 * out. The animation comes back autoreleased, so a caller that keeps it must retain it.
 */
#include "engine/action/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

// Null frames are skipped, so the list can be shorter than the input.
void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame) frames_.push_back(Frame{RefPtr<SpriteFrame>(frame), delayUnits});
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const Frame& frame : frames_) total += frame.delayUnits;
    return total;
}

}  // namespace engine
