/*
 * Moves both scenes right by the same distance with the same easing, so they travel as one strip.
 * The outgoing scene's sequence also carries the call to finish, made once its move ends.
 */
#include "engine/director/TransitionSlideInL.h"

#include "engine/action/CallFunc.h"
#include "engine/action/EaseOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
// The slide stops half a unit short, to hide a seam between the scenes.
constexpr float kAdjust = 0.5f;
}  // namespace

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene) {
    auto* transition = new TransitionSlideInL();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionSlideInL::onEnter() {
    TransitionScene::onEnter();
    // For a design area 640 wide this is 639.5: the new scene goes from -639.5 to 0 while the old
    // one goes from 0 to 639.5.
    const float width = Director::getInstance()->getWinSize().width - kAdjust;
    inScene_->setPosition(-width, 0);
    inScene_->runAction(EaseOut::create(MoveBy::create(duration_, Vec2{width, 0}), 2.0f));
    outScene_->runAction(Sequence::create(EaseOut::create(MoveBy::create(duration_, Vec2{width, 0}), 2.0f),
                                          CallFunc::create(this, &TransitionScene::finish)));
}

}  // namespace engine
