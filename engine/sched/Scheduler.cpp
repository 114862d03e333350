/*
 * Runs call-backs on the time passed to update(): first the per-frame updates, then the timers,
 * target by target, through runTimer. Two vectors own the entries, and two index maps find them by
 * target with raw pointers, which stay valid while the vectors grow because each entry has its own
 * heap object. Unscheduling only marks entries dead and sets dirty_; collectGarbage frees them, at
 * once outside update() or when the outermost update() ends. This is why a call-back may schedule
 * or unschedule while the lists are being walked.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/RefPtr.h"

namespace engine {

namespace {

// Frame times summed in single precision fall a hair short of a whole
// interval (sixty 1/60 s frames make 0.99999 s); the tolerance keeps a
// one-second timer on sixty frames instead of sixty-one.
constexpr float kTimerTolerance = 1e-4f;

}  // namespace

// One timed call-back, known either by its selector or, when that is null, by its key.
struct Scheduler::Timer {
    ScheduleSelector selector = nullptr;
    std::string key;
    std::function<void(float)> callback;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    // Time counted since the last call. A negative value means that no frame has seen the timer
    // yet; runTimer then sets it to 0 without adding dt.
    float elapsed = -1;
    // Calls made so far, counted only for timers with a finite repeat.
    unsigned executed = 0;
    bool useDelay = false;
    bool dead = false;

    // The two kinds never match each other: a null selector looks only at keyed timers, so an
    // empty key cannot hit a selector timer. Dead timers are skipped, so the same selector or key
    // can be scheduled again before the old timer is freed.
    bool matches(ScheduleSelector s, const std::string& k) const {
        return !dead && (s ? selector == s : (!selector && key == k));
    }
};

// All timers of one target, sharing one paused flag. The target is a plain pointer, not a
// reference that keeps it alive.
struct Scheduler::TargetTimers {
    Ref* target = nullptr;
    bool paused = false;
    bool dead = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool dead = false;
    std::function<void(float)> callback;
};

// Defined here because destroying the vectors needs the complete entry types, which the header
// only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetTimers* Scheduler::findTimers(Ref* target) const {
    auto it = targetIndex_.find(target);
    return it == targetIndex_.end() ? nullptr : it->second;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(Ref* target) const {
    auto it = updateIndex_.find(target);
    return it == updateIndex_.end() ? nullptr : it->second;
}

// The new entry goes to the back of targets_, which sets the order in which targets' timers run.
Scheduler::TargetTimers* Scheduler::timersFor(Ref* target) {
    if (TargetTimers* found = findTimers(target)) return found;
    auto entry = std::make_unique<TargetTimers>();
    entry->target = target;
    TargetTimers* raw = entry.get();
    targets_.push_back(std::move(entry));
    targetIndex_[target] = raw;
    return raw;
}

Scheduler::Timer* Scheduler::findTimer(Ref* target, ScheduleSelector selector, const std::string& key) const {
    TargetTimers* entry = findTimers(target);
    if (!entry) return nullptr;
    for (auto& timer : entry->timers) {
        if (timer->matches(selector, key)) return timer.get();
    }
    return nullptr;
}

void Scheduler::addTimer(Ref* target, std::unique_ptr<Timer> timer, bool paused) {
    if (Timer* existing = findTimer(target, timer->selector, timer->key)) {
        // Already scheduled: only the interval changes.
        existing->interval = timer->interval;
        return;
    }
    // An entry marked dead earlier in the frame is still in the index and is reused. It counts as
    // new, so its paused state is chosen afresh, and the dead mark must be lifted or
    // collectGarbage would free it together with the new timer.
    TargetTimers* found = findTimers(target);
    const bool isNew = found == nullptr || found->dead;
    TargetTimers* entry = timersFor(target);
    entry->dead = false;
    if (isNew) {
        // The paused state of a target follows its update entry when it has one.
        UpdateEntry* update = findUpdate(target);
        entry->paused = update ? update->paused : paused;
    }
    // With a delay the first call waits for the delay alone and later ones for the interval; with
    // a delay of 0 the first call waits one interval.
    timer->useDelay = timer->delay > 0;
    entry->timers.push_back(std::move(timer));
}

void Scheduler::scheduleSelector(ScheduleSelector selector, Ref* target, float interval, unsigned repeat,
                                 float delay, bool paused) {
    if (!selector || !target) return;
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(target, std::move(timer), paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!callback || !target) return;
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(target, std::move(timer), paused);
}

// Marks the timer instead of erasing it, since it may be the very one whose call-back is running
// and runTimer still reads it afterwards.
void Scheduler::unscheduleSelector(ScheduleSelector selector, Ref* target) {
    if (!selector) return;
    if (Timer* timer = findTimer(target, selector, {})) {
        timer->dead = true;
        dirty_ = true;
    }
    if (!updating_) collectGarbage();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = findTimer(target, nullptr, key)) {
        timer->dead = true;
        dirty_ = true;
    }
    if (!updating_) collectGarbage();
}

bool Scheduler::isScheduled(ScheduleSelector selector, Ref* target) const {
    return selector && findTimer(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback) {
    if (!target || !callback) return;
    if (UpdateEntry* existing = findUpdate(target)) {
        // A live entry keeps its call-back, priority and paused state; the arguments of this call
        // are dropped.
        if (!existing->dead) return;
        // Unscheduled earlier in this frame: take the slot again.
        existing->dead = false;
        existing->callback = std::move(callback);
        existing->paused = paused;
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    TargetTimers* timers = findTimers(target);
    entry->paused = timers ? timers->paused : paused;
    entry->callback = std::move(callback);
    UpdateEntry* raw = entry.get();
    // upper_bound places an entry after those of equal priority: with 0, 0, 5 in the list, a new 0
    // goes just before the 5.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_) {
        // Inserting would shift the entries being walked; new updates go last
        // this frame and are sorted in when the frame ends.
        updates_.push_back(std::move(entry));
        dirty_ = true;
    } else {
        updates_.insert(at, std::move(entry));
    }
    updateIndex_[target] = raw;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->dead = true;
        dirty_ = true;
    }
    if (!updating_) collectGarbage();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (TargetTimers* entry = findTimers(target)) {
        for (auto& timer : entry->timers) timer->dead = true;
        entry->dead = true;
        dirty_ = true;
    }
    if (UpdateEntry* update = findUpdate(target)) {
        update->dead = true;
        dirty_ = true;
    }
    if (!updating_) collectGarbage();
}

// Timers go for every target, but updates at kPrioritySystem stay scheduled.
void Scheduler::unscheduleAll() {
    for (auto& entry : targets_) {
        for (auto& timer : entry->timers) timer->dead = true;
        entry->dead = true;
    }
    for (auto& update : updates_) {
        if (update->priority != kPrioritySystem) update->dead = true;
    }
    dirty_ = true;
    if (!updating_) collectGarbage();
}

// Sets flags on existing entries only; a target with no entry leaves nothing behind to remember
// the pause. Paused timers keep their elapsed time and continue from there.
void Scheduler::pauseTarget(Ref* target) {
    if (TargetTimers* entry = findTimers(target)) entry->paused = true;
    if (UpdateEntry* update = findUpdate(target)) update->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetTimers* entry = findTimers(target)) entry->paused = false;
    if (UpdateEntry* update = findUpdate(target)) update->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    if (TargetTimers* entry = findTimers(target)) return entry->paused;
    if (UpdateEntry* update = findUpdate(target)) return update->paused;
    return false;
}

void Scheduler::runTimer(TargetTimers& entry, Timer& timer, float dt) {
    // The first frame a timer sees only starts its count.
    if (timer.elapsed < 0) {
        timer.elapsed = 0;
        timer.executed = 0;
        return;
    }
    timer.elapsed += dt;
    bool fire = false;
    // The call-back gets the time really counted, not the nominal interval: an interval of 0.5
    // with frames of 0.2 fires at 0.6 and reports 0.6.
    float reported = timer.elapsed;
    if (timer.useDelay) {
        if (timer.elapsed + kTimerTolerance >= timer.delay) {
            fire = true;
            // Time beyond the delay counts towards the first interval: a delay of 0.5 reached at
            // 0.6 leaves 0.1. The interval branch below drops such a surplus and restarts from 0.
            timer.elapsed = std::max(0.0f, timer.elapsed - timer.delay);
            timer.useDelay = false;
        }
    } else if (timer.elapsed + kTimerTolerance >= timer.interval) {
        fire = true;
        timer.elapsed = 0;
    }
    if (!fire) return;
    const bool forever = timer.repeat == kRepeatForever;
    if (!forever) ++timer.executed;
    // The target stays alive through its own call-back even if it drops its
    // last reference inside it.
    RefPtr<Ref> keep(entry.target);
    if (timer.selector) {
        (entry.target->*timer.selector)(reported);
    } else {
        auto callback = timer.callback;
        callback(reported);
    }
    // Checked after the call, so repeat 2 gives three calls: executed reaches 3, which is greater
    // than 2. A timer that unscheduled itself in its call-back is already dead.
    if (!forever && timer.executed > timer.repeat && !timer.dead) {
        timer.dead = true;
        dirty_ = true;
    }
}

// Paused and dead entries do not count. The wait is divided by the time scale: 1.5 left on a timer
// at scale 0.5 gives 3.
float Scheduler::timeUntilNextCall(const Ref* quiet) const {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    if (timeScale_ <= 0) return kNever;
    for (const auto& entry : updates_) {
        if (!entry->dead && !entry->paused && entry->target != quiet) return 0;
    }
    float next = kNever;
    for (const auto& entry : targets_) {
        if (entry->dead || entry->paused) continue;
        for (const auto& timer : entry->timers) {
            if (timer->dead) continue;
            // An unstarted timer needs the next frame to begin its count.
            if (timer->elapsed < 0) return 0;
            const float due = (timer->useDelay ? timer->delay : timer->interval) - timer->elapsed;
            // The time left can be negative when rescheduling shortened the interval: 1.5 elapsed
            // against a new interval of 1 gives -0.5, which is raised to 0.
            next = std::min(next, std::max(0.0f, due));
        }
    }
    return next / timeScale_;
}

void Scheduler::update(float dt) {
    // A call-back may call update() again. Only the outermost call clears the flag and collects,
    // as the outer loops still hold pointers into the lists.
    const bool outer = !updating_;
    updating_ = true;
    dt *= timeScale_;

    // Per-frame updates in priority order (entries added meanwhile wait for the
    // next frame).
    for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->paused) continue;
        RefPtr<Ref> keep(entry->target);
        // Called through a copy, because a call-back that unschedules and reschedules its own
        // update assigns a new function to entry->callback while the old one is running.
        auto callback = entry->callback;
        callback(dt);
    }

    // Timers, target by target in the order they were first scheduled.
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        TargetTimers* entry = targets_[t].get();
        if (entry->dead || entry->paused) continue;
        for (std::size_t i = 0; i < entry->timers.size(); ++i) {
            Timer* timer = entry->timers[i].get();
            if (timer->dead) continue;
            runTimer(*entry, *timer, dt);
            // A call-back that paused or unscheduled its own target also stops the target's
            // remaining timers for this frame.
            if (entry->dead || entry->paused) break;
        }
    }

    if (outer) {
        updating_ = false;
        collectGarbage();
    }
}

void Scheduler::collectGarbage() {
    // Call-backs are destroyed only once the lists are consistent again: what
    // they captured may be the last reference to a node that unschedules itself
    // here as it dies. Such a nested call only marks; this loop collects it.
    if (collecting_) return;
    collecting_ = true;
    while (dirty_) {
        // Cleared before the sweep, so that a mark made while the dead entries are destroyed below
        // starts another pass.
        dirty_ = false;
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<TargetTimers>> deadTargets;
        std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
        for (auto& entry : targets_) {
            auto& timers = entry->timers;
            for (auto& timer : timers) {
                if (timer->dead) deadTimers.push_back(std::move(timer));
            }
            // Moving the dead timers out left null pointers in the vector; they are removed here,
            // and a target left with no timers is dropped along with its paused flag.
            timers.erase(std::remove(timers.begin(), timers.end(), nullptr), timers.end());
            if (timers.empty()) entry->dead = true;
        }
        for (auto it = targets_.begin(); it != targets_.end();) {
            if ((*it)->dead) {
                auto found = targetIndex_.find((*it)->target);
                if (found != targetIndex_.end() && found->second == it->get()) targetIndex_.erase(found);
                deadTargets.push_back(std::move(*it));
                it = targets_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = updates_.begin(); it != updates_.end();) {
            if ((*it)->dead) {
                auto found = updateIndex_.find((*it)->target);
                if (found != updateIndex_.end() && found->second == it->get()) updateIndex_.erase(found);
                deadUpdates.push_back(std::move(*it));
                it = updates_.erase(it);
            } else {
                ++it;
            }
        }
        // Sorts in the updates appended during the frame. The sort is stable, so equal priorities
        // keep the order in which they were added.
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const auto& a, const auto& b) { return a->priority < b->priority; });
        deadTimers.clear();
        deadTargets.clear();
        deadUpdates.clear();
    }
    collecting_ = false;
}

}  // namespace engine
