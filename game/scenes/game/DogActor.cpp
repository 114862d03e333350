/*
 * Keeps a dog wandering through a chain of actions that renews itself: scheduleNextWalk waits and
 * calls walkStep, which starts the animation and the move and books the next wait. showEatFrame
 * enters the same chain at walkStep after its own shorter wait. The frame names are read from the
 * store at each step, so a changed form shows from the next step on.
 */
#include "game/scenes/game/DogActor.h"

#include <cstdlib>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/DogSlot.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ScaledDraw.h"

namespace {

// The frames of the cache with these names; a name the cache lacks is left out.
engine::Animate* frameAnimation(const std::vector<std::string>& names, float delay, unsigned loops) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) {
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.push_back(frame);
    }
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay, loops));
}

}  // namespace

void DogActor::onEnter() {
    Sprite::onEnter();
    if (startWalkingOnEnter_) scheduleNextWalk();
}

void DogActor::onExit() {
    Sprite::onExit();
    startWalkingOnEnter_ = false;
}

void DogActor::update(float) {}

engine::Vec2 DogActor::pickWalkTarget() {
    const long r1 = lrand48();
    const long r2 = lrand48();
    // Both draws are taken before either test, so x belongs to r1 and y to r2 even though y is
    // tested first. One bad value discards both: (100, 500) fails on x, and new draws of 40 and
    // 300 give (190, 540).
    const int y = scaledDraw(r2, 800);
    if (y > 240) {
        const int x = scaledDraw(r1, 630);
        if (x > 150) return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
    }
    // Re-pick inside the area, x first.
    const int x = scaledDraw(lrand48(), 450) + 150;
    return engine::Vec2{static_cast<float>(x), static_cast<float>(scaledDraw(lrand48(), 550) + 240)};
}

bool DogActor::initWithStandFrame() {
    // A slot without names gives an empty name here, as operator[] adds a missing entry; the
    // result of the sprite's own init decides whether createActor returns null.
    return initWithSpriteFrameName(storedFrameNames()[1]);
}

std::map<int, std::string> DogActor::storedFrameNames() const {
    const DogSlot* slot = DogSlot::find(slot_);
    // The slot's entry holds a pointer to a store method, which is called on the shared store; an
    // unknown slot gives an empty map.
    return slot ? (UserDefalutUtil::getInstance()->*slot->frames)() : std::map<int, std::string>{};
}

void DogActor::walkStep() {
    const engine::Vec2 from = getPosition();
    ownWidth_ = getContentSize().width;
    std::map<int, std::string> names = storedFrameNames();
    engine::Animate* walk = frameAnimation({names[1], names[2]}, kWalkFrameDelay, kWalkLoops);

    const engine::Vec2 target = pickWalkTarget();
    // The frames face left; mirrored faces right.
    if (from.x < target.x) {
        // An equal x takes neither branch and leaves the dog facing as before.
        setFlipX(true);
    } else if (from.x > target.x) {
        setFlipX(false);
    }
    runAction(walk);
    runAction(engine::MoveTo::create(kWalkMoveSeconds, target));

    // Near an edge the dog faces into the screen, whatever its target.
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Judged by the starting point and run after the test above, so it wins. With a width of 120
    // on a 640 wide screen, a dog at 560 bound for 620 is turned left again, since 560 > 520.
    if (from.x < ownWidth_) {
        setFlipX(true);
    } else if (from.x > visibleWidth - ownWidth_) {
        setFlipX(false);
    }
    // Books the next pause at once, not after the walk. The 4.0 s therefore run alongside the
    // animation (2 frames × 0.4 s × 5) and end with it, 0.5 s after the move; a shorter pause
    // would make steps overlap.
    runAction(engine::CallFunc::create([this] { scheduleNextWalk(); }));
}

void DogActor::scheduleNextWalk() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kWalkPauseSeconds),
                                       engine::CallFunc::create([this] { walkStep(); })));
}

void DogActor::showEatFrame() {
    std::map<int, std::string> names = storedFrameNames();
    // Without the frame in the cache the dog keeps its current look, and the wait below still
    // runs.
    if (engine::SpriteFrame* eat = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(names[3]))
        setDisplayFrame(eat);
    runAction(engine::Sequence::create(engine::DelayTime::create(kEatSeconds),
                                       engine::CallFunc::create([this] { walkStep(); })));
}

void DogActor::runTwoFrameLoop(const std::string& first, const std::string& second) {
    // One loop is enough because RepeatForever repeats it; a round of two frames takes 1.0 s.
    runAction(engine::RepeatForever::create(frameAnimation({first, second}, kZukanFrameDelay, 1)));
}
