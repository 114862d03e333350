/*
 * Records where and when a touch began and, when the same touch ends, reports at most one swipe or
 * tap from the distance and game time between. Subclasses react by overriding didSwipe and didTap,
 * which do nothing here.
 */
#include "engine/input/GestureLayer.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

bool GestureLayer::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    return true;
}

void GestureLayer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool GestureLayer::ccTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a new touch starts over (the last one may have been
    // dropped while touches were off).
    trackedId_ = touch->getID();
    start_ = touch->getLocation();
    startTime_ = Director::getInstance()->getTotalTime();
    // Claiming the touch is what makes the dispatcher send its end or cancel here.
    return true;
}

void GestureLayer::ccTouchEnded(Touch* touch, Event*) {
    if (touch->getID() != trackedId_) return;
    trackedId_ = -1;
    Director* director = Director::getInstance();
    const Vec2 delta = touch->getLocation() - start_;
    const double seconds = director->getTotalTime() - startTime_;
    const Size visible = director->getVisibleSize();
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    // On a visible width of 640 a sideways swipe needs 64 units: 80 right and 30 up within a
    // second is Right, and equal distances count as horizontal.
    if (seconds <= kMaxSwipeSeconds) {
        if (ax >= ay && ax >= visible.width * kMinSwipeFraction) {
            didSwipe(delta.x > 0 ? SwipeDirection::Right : SwipeDirection::Left, delta.x, delta.y);
            return;
        }
        if (ay > ax && ay >= visible.height * kMinSwipeFraction) {
            didSwipe(delta.y > 0 ? SwipeDirection::Up : SwipeDirection::Down, delta.x, delta.y);
            return;
        }
    }
    // Reached by short or slow touches; a tap has no time limit, and a move beyond kTapSlop that
    // was no swipe reports nothing.
    if (delta.length() <= kTapSlop) didTap(touch->getLocation());
}

void GestureLayer::ccTouchCancelled(Touch* touch, Event*) {
    if (touch->getID() == trackedId_) trackedId_ = -1;
}

void GestureLayer::didSwipe(SwipeDirection, float, float) {}
void GestureLayer::didTap(const Vec2&) {}

}  // namespace engine
