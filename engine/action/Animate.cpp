/*
 * Plays frames by comparing progress with split times, the points within one loop at which each
 * frame is due. create works these out once, so the animation's frames must be complete by then.
 * startWithTarget resets the frame and loop counters that update moves forward, and stop puts the
 * sprite's earlier frame back if one was kept.
 */
#include "engine/action/Animate.h"

#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate();
    animate->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    animate->animation_ = animation;
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    // Delays of 1, 2 and 1 units give splits 0, 0.25 and 0.75; if the delays add up to 0, every
    // split is 0.
    for (const Animation::Frame& frame : animation->getFrames()) {
        animate->splitTimes_.push_back(total > 0 ? accumulated / total : 0);
        accumulated += frame.delayUnits;
    }
    animate->autorelease();
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_) {
        sprite->setDisplayFrame(originalFrame_.get());
    }
    ActionInterval::stop();
}

void Animate::update(float time) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    // With 2 loops, 0.6 becomes 1.2: loop 1, at 0.2. At exactly 1 the wrap is skipped, so the last
    // loop's remaining frames are shown instead of starting over.
    if (time < 1.0f) {
        time *= static_cast<float>(animation_->getLoops());
        const auto loop = static_cast<unsigned>(time);
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            ++executedLoops_;
        }
        time = std::fmod(time, 1.0f);
    }
    const auto& frames = animation_->getFrames();
    for (std::size_t i = nextFrame_; i < frames.size(); ++i) {
        if (splitTimes_[i] > time) break;
        sprite->setDisplayFrame(frames[i].spriteFrame.get());
        nextFrame_ = i + 1;
    }
}

}  // namespace engine
