/*
 * Supplies do-nothing defaults for the touch call-backs, so a handler overrides just the ones it
 * needs.
 */
#include "engine/input/TouchDelegate.h"

namespace engine {

TouchDelegate::~TouchDelegate() = default;

// Unclaimed by default, so TouchDispatcher sends this handler no targeted move, end or cancel for
// the touch.
bool TouchDelegate::ccTouchBegan(Touch*, Event*) {
    return false;
}
void TouchDelegate::ccTouchMoved(Touch*, Event*) {}
void TouchDelegate::ccTouchEnded(Touch*, Event*) {}
void TouchDelegate::ccTouchCancelled(Touch*, Event*) {}
void TouchDelegate::ccTouchesBegan(const std::vector<Touch*>&, Event*) {}
void TouchDelegate::ccTouchesMoved(const std::vector<Touch*>&, Event*) {}
void TouchDelegate::ccTouchesEnded(const std::vector<Touch*>&, Event*) {}
void TouchDelegate::ccTouchesCancelled(const std::vector<Touch*>&, Event*) {}

}  // namespace engine
