/*
 * Turns touch reports keyed by id into call-backs on handlers sorted by priority. dispatchTouches
 * finds or creates the Touch for each id, then dispatch offers the batch to the targeted handlers
 * one touch at a time and passes what none of them swallowed to the standard ones. Meanwhile
 * locked_ makes additions and removals wait in toAdd_ and toRemove_, and applyPending carries them
 * out at the end. References are counted by hand: touches_ holds one per finger that is down, and
 * a handler holds one on its delegate, where that is a Ref, and on each touch it claimed.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

// One registration. ref is the delegate seen as a Ref, null when it is not one, and then the
// delegate must be removed before it is destroyed. claimed holds retained touches, and arrival
// orders handlers of equal priority.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    Ref* ref = nullptr;
    int priority = 0;
    bool swallows = false;
    bool targeted = false;
    unsigned arrival = 0;
    std::vector<Touch*> claimed;
};

namespace {
// Lets go of everything a handler holds.
template <class H>
void drop(H& handler) {
    // Moving a Handler copies its raw ref pointer, so drop must run just once per registration, on
    // the copy that was moved to.
    for (Touch* touch : handler.claimed) touch->release();
    handler.claimed.clear();
    if (handler.ref) handler.ref->release();
    handler.ref = nullptr;
}
}  // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
    for (auto& [id, touch] : touches_) touch->release();
}

void TouchDispatcher::sortHandlers(std::vector<Handler>& handlers) {
    // Lower numbers come first: priorities 0, -1, 0 run as -1, then the two zeros in order of
    // registration.
    std::stable_sort(handlers.begin(), handlers.end(), [](const Handler& a, const Handler& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.arrival < b.arrival;
    });
}

void TouchDispatcher::insert(std::vector<Handler>& list, Handler handler) {
    list.push_back(std::move(handler));
    sortHandlers(list);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, swallowsTouches, true);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(delegate, priority, false, false);
}

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool swallows, bool targeted) {
    if (!delegate) return;
    Handler handler;
    handler.delegate = delegate;
    handler.ref = dynamic_cast<Ref*>(delegate);
    handler.priority = priority;
    handler.swallows = swallows;
    handler.targeted = targeted;
    handler.arrival = ++arrivals_;
    // Retained before the entry is queued, so that a delegate waiting in toAdd_ stays alive until
    // applyPending.
    if (handler.ref) handler.ref->retain();
    if (locked_) {
        // Applied after the removals asked for in the same dispatch, so that a
        // remove-and-add (a priority change) takes effect.
        toAdd_.push_back(std::move(handler));
        return;
    }
    // Adding a delegate that is already listed, as targeted or standard, changes neither its
    // priority nor its mode; the reference just taken is given back.
    if (isRegistered(delegate)) {
        drop(handler);
        return;
    }
    insert(targeted ? targeted_ : standard_, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (locked_) {
        // A pending addition is simply dropped; a registered one goes after
        // this dispatch.
        for (auto it = toAdd_.begin(); it != toAdd_.end();) {
            if (it->delegate == delegate) {
                drop(*it);
                it = toAdd_.erase(it);
            } else {
                ++it;
            }
        }
        toRemove_.push_back(delegate);
        return;
    }
    for (auto* list : {&targeted_, &standard_}) {
        for (auto it = list->begin(); it != list->end();) {
            if (it->delegate == delegate) {
                // Taken out of the list before drop, whose release may destroy the delegate; its
                // destructor then finds the entry gone.
                Handler gone = std::move(*it);
                it = list->erase(it);
                drop(gone);
            } else {
                ++it;
            }
        }
    }
}

void TouchDispatcher::removeAllDelegates() {
    if (locked_) {
        toRemoveAll_ = true;
        return;
    }
    // Handlers are gathered here and the lists emptied before the first release, since a release
    // may run destructors that call back into this class.
    std::vector<Handler> dropped;
    for (auto* list : {&targeted_, &standard_, &toAdd_}) {
        for (auto& handler : *list) dropped.push_back(std::move(handler));
        list->clear();
    }
    toRemove_.clear();
    for (auto& handler : dropped) drop(handler);
}

// During a dispatch just the number changes, and the order waits for applyPending to sort. An
// entry still in toAdd_ keeps the priority it was added with.
void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        for (auto& handler : *list) {
            if (handler.delegate == delegate) handler.priority = priority;
        }
        if (!locked_) sortHandlers(*list);
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_}) {
        for (const auto& handler : *list) {
            if (handler.delegate == delegate) return true;
        }
    }
    return false;
}

void TouchDispatcher::applyPending() {
    if (toRemoveAll_) {
        toRemoveAll_ = false;
        std::vector<Handler> pending;
        // Set aside because removeAllDelegates empties toAdd_ too.
        pending.swap(toAdd_);
        removeAllDelegates();
        // Additions asked for after the removal still happen.
        for (auto& handler : pending) {
            auto& list = handler.targeted ? targeted_ : standard_;
            insert(list, std::move(handler));
        }
        return;
    }
    std::vector<TouchDelegate*> removals;
    removals.swap(toRemove_);
    // locked_ is already false here, so this acts on the lists at once. Removing first means a
    // delegate removed and re-added with priority -5 in one dispatch ends up at -5 instead of
    // being taken for a duplicate.
    for (TouchDelegate* delegate : removals) removeDelegate(delegate);
    std::vector<Handler> additions;
    additions.swap(toAdd_);
    for (auto& handler : additions) {
        if (isRegistered(handler.delegate)) {
            drop(handler);
            continue;
        }
        auto& list = handler.targeted ? targeted_ : standard_;
        insert(list, std::move(handler));
    }
    for (auto* list : {&targeted_, &standard_}) sortHandlers(*list);
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    locked_ = true;
    Event event;
    std::vector<Touch*> remaining = touches;

    // Targeted handlers: one touch at a time, in priority order. The list is
    // not changed while locked, so indices stay valid.
    for (std::size_t h = 0; h < targeted_.size() && !remaining.empty(); ++h) {
        Handler& handler = targeted_[h];
        RefPtr<Ref> keep(handler.ref);
        for (auto it = remaining.begin(); it != remaining.end();) {
            Touch* touch = *it;
            bool claimed = false;
            if (phase == TouchPhase::Began) {
                // Returning true claims the touch; its later phases go just to the targeted
                // handlers that claimed it.
                if (handler.delegate->ccTouchBegan(touch, &event)) {
                    claimed = true;
                    touch->retain();
                    handler.claimed.push_back(touch);
                }
            } else {
                auto owned = std::find(handler.claimed.begin(), handler.claimed.end(), touch);
                if (owned != handler.claimed.end()) {
                    claimed = true;
                    if (phase == TouchPhase::Moved) {
                        handler.delegate->ccTouchMoved(touch, &event);
                    } else {
                        // Looked up again: the call-back cannot change the list, but be exact.
                        handler.claimed.erase(
                            std::find(handler.claimed.begin(), handler.claimed.end(), touch));
                        if (phase == TouchPhase::Ended) {
                            handler.delegate->ccTouchEnded(touch, &event);
                        } else {
                            handler.delegate->ccTouchCancelled(touch, &event);
                        }
                        touch->release();
                    }
                }
            }
            // Swallowing hides a touch from everyone after this handler: with touches 1 and 2,
            // claiming 1 leaves 2 for the rest. A claim without swallowing lets later handlers
            // have the touch as well.
            if (claimed && handler.swallows) {
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Standard handlers see what is left.
    if (!remaining.empty()) {
        for (std::size_t h = 0; h < standard_.size(); ++h) {
            Handler& handler = standard_[h];
            RefPtr<Ref> keep(handler.ref);
            switch (phase) {
                case TouchPhase::Began:
                    handler.delegate->ccTouchesBegan(remaining, &event);
                    break;
                case TouchPhase::Moved:
                    handler.delegate->ccTouchesMoved(remaining, &event);
                    break;
                case TouchPhase::Ended:
                    handler.delegate->ccTouchesEnded(remaining, &event);
                    break;
                case TouchPhase::Cancelled:
                    handler.delegate->ccTouchesCancelled(remaining, &event);
                    break;
            }
        }
    }
    locked_ = false;
    applyPending();
}

void TouchDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
    dispatchTouches(phase, {{id, location}});
}

void TouchDispatcher::dispatchTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points) {
    // A report made from inside a handler is ignored, as one dispatch cannot start within another.
    if (locked_) return;
    std::vector<RefPtr<Touch>> touches;
    for (const auto& [id, location] : points) {
        auto it = touches_.find(id);
        if (phase == TouchPhase::Began) {
            if (it != touches_.end()) continue;  // already down
            // The reference from new belongs to touches_ until the finger ends; the RefPtr in
            // touches adds one for this call.
            auto* touch = new Touch(id, location);
            touches_[id] = touch;
            touches.emplace_back(touch);
        } else {
            if (it == touches_.end()) continue;  // never began (or began while input was off)
            it->second->moveTo(location);
            touches.emplace_back(it->second);
            if (phase != TouchPhase::Moved) {
                // The id is free for a new finger from here on, while the RefPtr keeps the Touch
                // alive through the dispatch below.
                it->second->release();
                touches_.erase(it);
            }
        }
    }
    if (!dispatchEvents_) {
        // Input is off: new touches are forgotten; a touch that a handler
        // claimed before is cancelled so that the handler lets go of it.
        if (phase == TouchPhase::Began) {
            // Forgetting the id means its later moves and end are skipped too, even if input comes
            // back before the finger lifts.
            for (auto& touch : touches) {
                touches_.erase(touch->getID());
                touch->release();
            }
            return;
        }
        if (phase == TouchPhase::Moved) return;
        // A finger lifted during a transition thus reaches a GestureLayer as a cancel, and no
        // swipe or tap is reported.
        phase = TouchPhase::Cancelled;
    }
    std::vector<Touch*> raw;
    raw.reserve(touches.size());
    for (auto& touch : touches) raw.push_back(touch.get());
    dispatch(phase, raw);
}

void TouchDispatcher::cancelAllTouches() {
    // Copied first because dispatchTouches erases from touches_ as it goes.
    std::vector<std::pair<int, Vec2>> points;
    for (const auto& [id, touch] : touches_) points.emplace_back(id, touch->getLocation());
    dispatchTouches(TouchPhase::Cancelled, points);
}

}  // namespace engine
