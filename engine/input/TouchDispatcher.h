#pragma once

#include <map>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class Ref;
class Touch;
class TouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Routes touches to handlers. Targeted handlers are asked in ascending priority
// (equal priorities in the order they were added); one that claims a touch in
// ccTouchBegan gets that touch's moves and end, and when it swallows, nobody
// after it sees the touch. Standard handlers then get what is left. Handlers
// added or removed while a touch is being dispatched take effect from the next
// dispatch. A delegate that is a Ref is retained while it is registered.
//
// Feeding input (backend, scripted runner, tests): call dispatchTouch with the
// finger's id and its point in design coordinates for each phase; Began starts
// a touch, Moved updates it, Ended/Cancelled finish it. Director converts frame
// pixels to design coordinates (Director::convertToDesign).
class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Changes a registered delegate's priority (takes effect as add/remove do).
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;

    void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    // Several fingers in one event.
    void dispatchTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    // Ends every touch in progress with Cancelled.
    void cancelAllTouches();

    // While off, touches are dropped (transitions switch it off).
    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }

  private:
    struct Handler;
    void add(TouchDelegate* delegate, int priority, bool swallows, bool targeted);
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);
    void applyPending();
    static void sortHandlers(std::vector<Handler>& handlers);
    void insert(std::vector<Handler>& list, Handler handler);

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    std::vector<Handler> toAdd_;
    std::vector<TouchDelegate*> toRemove_;
    bool toRemoveAll_ = false;
    bool locked_ = false;
    bool dispatchEvents_ = true;
    unsigned arrivals_ = 0;
    std::map<int, Touch*> touches_;
};

}  // namespace engine
