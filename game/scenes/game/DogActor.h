#pragma once

#include <map>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"

// What the three dog actors (DogPlayer, DogPlayer2, DogPlayer3) share: the
// sprite of one raised dog that shows its current form, wanders about the
// screen with a two-frame walk, shows its eat frame on reaching food, and
// starts its walking loop the first time it enters the stage. The actors
// differ only in the slot whose stored frame names they read, in the delegate
// they tell and in the names of their operations.
class DogActor : public engine::Sprite {
  public:
    // Walk step: a stand/walk animation of 0.4 s per frame, five times (4.0 s),
    // and a move of 3.5 s to a target within x 150..630 and y 240..800.
    static constexpr float kWalkFrameDelay = 0.4f;
    static constexpr unsigned kWalkLoops = 5;
    static constexpr float kWalkMoveSeconds = 3.5f;
    // The pause of the stop operation before the next walk step.
    static constexpr float kWalkPauseSeconds = 4.0f;
    // The eat frame shows this long before the walk resumes.
    static constexpr float kEatSeconds = 1.0f;
    // The collection-book animation: two frames, 0.5 s each, without end.
    static constexpr float kZukanFrameDelay = 0.5f;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Set when made: the walking loop starts the first time the actor enters
    // the stage. Leaving the stage clears it, so a re-entry starts no second loop.
    void setStartWalkingOnEnter(bool start) { startWalkingOnEnter_ = start; }
    bool isStartWalkingOnEnter() const { return startWalkingOnEnter_; }
    // The content width recorded at the last walk step.
    float getOwnWidth() const { return ownWidth_; }
    // The dog slot whose stored frame names the actor shows (0, 1 or 2).
    int getSlot() const { return slot_; }

    // The target of a walk step, drawn from lrand48: r1, r2, and r3, r4 only
    // when the first pick falls outside x > 150, y > 240.
    static engine::Vec2 pickWalkTarget();

  protected:
    explicit DogActor(int slot) : slot_(slot) {}

    // Shows the stand frame (entry 1) of the slot's stored names.
    bool initWithStandFrame();
    // New, initialised and autoreleased; null when initialising fails.
    template <class Actor>
    static Actor* createActor() {
        auto* actor = new Actor();
        if (!actor->initWithStandFrame()) {
            delete actor;
            return nullptr;
        }
        actor->autorelease();
        return actor;
    }
    // The slot's stored frame names {1: stand, 2: walk, 3: eat}.
    std::map<int, std::string> storedFrameNames() const;

    // The shared bodies of the actors' operations.
    void walkStep();
    void scheduleNextWalk();
    // Shows the eat frame and restarts the walk 1.0 s later; the caller then
    // tells its delegate.
    void showEatFrame();
    // Runs the two frames without end, 0.5 s each.
    void runTwoFrameLoop(const std::string& first, const std::string& second);

  private:
    int slot_;
    bool startWalkingOnEnter_ = true;
    float ownWidth_ = 0;
};
