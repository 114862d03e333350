#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sched/Selectors.h"

namespace engine {

// Per-target timers and per-frame updates, driven by the director's virtual
// clock: nothing here reads a wall clock.
//
// A timer fires every `interval` seconds (every frame for 0), `repeat` + 1 times
// (kRepeatForever: until unscheduled), the first time after `delay`. The frame on
// which a timer is first seen only starts its count.
// Scheduling a selector that is already scheduled for the target only changes
// its interval. Unscheduling, scheduling and pausing from inside a call-back are
// safe; the changes take effect at once for timers not yet visited in the frame.
// Targets are not retained, except for the duration of their own call-back; an
// owner must unschedule everything before it dies (Node does).
class Scheduler {
  public:
    // Updates run in ascending priority before the timers; the action manager
    // runs at the lowest priority of all.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    void scheduleSelector(ScheduleSelector selector, Ref* target, float interval, unsigned repeat,
                          float delay, bool paused);
    void scheduleSelector(ScheduleSelector selector, Ref* target, float interval, bool paused) {
        scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
    }
    // A call-back identified by `key` instead of a member function.
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unscheduleSelector(ScheduleSelector selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(ScheduleSelector selector, Ref* target) const;
    bool isScheduled(const std::string& key, Ref* target) const;

    // One call-back per frame for the target; a second call replaces nothing.
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // The game time until the next update would run a call-back: 0 when one
    // runs every frame (a per-frame update of any target but `quiet`, a timer
    // of interval 0, a timer not yet started), infinity when none would ever
    // run. A frontend may sleep this long when nothing else moves; stepping
    // the time slept then fires the timer as a frame-by-frame run would.
    float timeUntilNextCall(const Ref* quiet) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

  private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry;

    TargetTimers* timersFor(Ref* target);
    TargetTimers* findTimers(Ref* target) const;
    UpdateEntry* findUpdate(Ref* target) const;
    Timer* findTimer(Ref* target, ScheduleSelector selector, const std::string& key) const;
    void addTimer(Ref* target, std::unique_ptr<Timer> timer, bool paused);
    void runTimer(TargetTimers& entry, Timer& timer, float dt);
    void collectGarbage();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<TargetTimers>> targets_;
    std::unordered_map<Ref*, TargetTimers*> targetIndex_;
    std::unordered_map<Ref*, UpdateEntry*> updateIndex_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    bool dirty_ = false;
    bool collecting_ = false;
};

}  // namespace engine
