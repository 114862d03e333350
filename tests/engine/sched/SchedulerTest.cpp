#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/sched/Scheduler.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Records the frame on which each selector fired.
class Ticker : public Node {
  public:
    static Ticker* create() { return createNode<Ticker>(); }
    void a(float) { fired.push_back(*frame); }
    void b(float) { firedB.push_back(*frame); }
    // Takes away the very timer that is running and another that is still waiting for its turn in
    // the same frame, so the scheduler's walk has to stand changes from within.
    void stopSelf(float) {
        ++stops;
        unschedule(&Ticker::stopSelf);
        unschedule(&Ticker::b);
    }
    // Has to be set before a or b fires, since both read it unchecked.
    const int* frame = nullptr;
    std::vector<int> fired;
    std::vector<int> firedB;
    int stops = 0;
};

class SchedulerTest : public EngineFixture {
  protected:
    Ticker* ticker() {
        Ticker* t = Ticker::create();
        t->frame = &frame_;
        scene_->addChild(t);
        return t;
    }
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            director()->step(0.25f);
        }
    }
    int frame_ = 0;
};

}  // namespace

TEST_F(SchedulerTest, IntervalRepeatAndDelayCountFromTheFrameAfterScheduling) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    // The first frame a timer sees only starts its count.
    const Case cases[] = {
        {0.5f, kRepeatForever, 0, {3, 5, 7, 9}},
        {0, kRepeatForever, 0, {2, 3, 4, 5, 6, 7, 8, 9}},
        {0.5f, 2, 0, {3, 5, 7}},
        {0.5f, 1, 1.0f, {5, 7}},
        {0, 0, 0.75f, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " " << c.repeat << " " << c.delay);
        frame_ = 0;
        Ticker* t = ticker();
        t->schedule(&Ticker::a, c.interval, c.repeat, c.delay);
        run(9);
        EXPECT_EQ(t->fired, c.frames);
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    Ticker* t = ticker();
    t->schedule(&Ticker::a, 1.0f);
    run(3);                                   // 0.5 s counted
    t->schedule(&Ticker::a, 0.5f, 0, 10.0f);  // repeat and delay are ignored
    // The time already counted is kept: frame 4 brings it to 0.75, past the new interval of 0.5.
    // The next call comes on 6, so the extra 0.25 is not carried over.
    run(1);
    EXPECT_EQ(t->fired, (std::vector<int>{4}));
    run(2);
    EXPECT_EQ(t->fired, (std::vector<int>{4, 6}));
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAndUnscheduleFromInsideACallbackIsSafe) {
    Ticker* t = ticker();
    t->scheduleOnce(&Ticker::a, 0.5f);
    t->schedule(&Ticker::stopSelf, 0.5f);
    t->schedule(&Ticker::b, 0);
    run(8);
    EXPECT_EQ(t->fired, (std::vector<int>{3}));
    EXPECT_EQ(t->stops, 1);
    // b comes after stopSelf: unscheduled in frame 3 before its turn there.
    EXPECT_EQ(t->firedB, (std::vector<int>{2}));
    // A timer that has used up its calls is removed by itself.
    EXPECT_FALSE(t->isScheduled(&Ticker::a));
}

TEST_F(SchedulerTest, TimersPauseOffTheStageAndResumeWhenBack) {
    Ticker* t = Ticker::create();
    // Holds the node while it has no parent, both before it is added and after it is removed.
    RefPtr<Ticker> keep(t);
    t->frame = &frame_;
    t->schedule(&Ticker::a, 0.5f);  // scheduled before it is on the stage
    run(4);
    EXPECT_TRUE(t->fired.empty());
    scene_->addChild(t);
    run(3);
    // Frames 1 to 4 passed outside the scene and did not count. Frame 5 starts the count, so 7 is
    // the first call.
    EXPECT_EQ(t->fired, (std::vector<int>{7}));
    t->removeFromParentAndCleanup(false);
    run(6);
    EXPECT_EQ(t->fired, (std::vector<int>{7}));
    scene_->addChild(t);
    // Frames 14 and 15 already make up half a second: the paused timer continues and spends no
    // second starting frame.
    run(2);
    EXPECT_EQ(t->fired, (std::vector<int>{7, 15}));
}

TEST_F(SchedulerTest, NamedCallbacksAndPerFrameUpdates) {
    struct Updating : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* node = new Updating();
    node->autorelease();
    scene_->addChild(node);
    int named = 0;
    node->schedule([&](float) { ++named; }, "count", 0.5f);
    node->scheduleUpdate();
    run(5);
    // The named timer fires on frames 3 and 5, whereas the per-frame update needs no starting
    // frame and runs on all five.
    EXPECT_EQ(named, 2);
    EXPECT_EQ(node->updates, 5);
    node->unschedule("count");
    node->unscheduleUpdate();
    run(4);
    EXPECT_EQ(named, 2);
    EXPECT_EQ(node->updates, 5);
}

TEST_F(SchedulerTest, ATargetThatDiesInsideItsCallbackIsNotTouchedAfterwards) {
    Ticker* t = ticker();
    // Captured as a plain pointer, because a counted reference inside the node's own timer would
    // keep the node alive through itself.
    t->schedule([t](float) { t->removeFromParent(); }, "die", 0);
    Ticker* other = ticker();
    other->schedule(&Ticker::a, 0);
    run(3);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    // The other node misses nothing: it fires on frame 2, the same frame in which the first one
    // goes.
    EXPECT_EQ(other->fired, (std::vector<int>{2, 3}));
}

TEST_F(SchedulerTest, AOneSecondTimerFiresEverySixtyFramesAtSixtyFramesASecond) {
    // Sixty 1/60 s frames summed in single precision fall a hair short of one
    // second; the timer must still keep to one call a second.
    Ticker* t = ticker();
    t->schedule(&Ticker::a, 1.0f);
    // One frame starts the count and 600 make up ten seconds. A timer that came one frame late
    // each time would need 61 frames a call and manage only 9.
    for (int i = 0; i < 1 + 600; ++i) director()->step(1.0f / 60);
    EXPECT_EQ(t->fired.size(), 10u);
}

TEST_F(SchedulerTest, ACallbackHoldingTheLastReferenceToTimedNodesCanBeDroppedAtAnyTime) {
    // Dropping the call-back frees the nodes, which unschedule their own timers as they die.
    const auto holder = [this](std::vector<Ticker*>* freed) {
        Ticker* owner = ticker();
        std::vector<RefPtr<Ticker>> held;
        for (int i = 0; i < 3; ++i) {
            RefPtr<Ticker> t(Ticker::create());
            t->frame = &frame_;
            t->schedule(&Ticker::a, 0);
            held.push_back(t);
            freed->push_back(t.get());
        }
        // The callback holds its own copy of the vector. Once the local one is gone, these copies
        // are what keeps the three nodes alive, so dropping the callback drops them.
        owner->schedule([held](float) {}, "hold", 0);
        return owner;
    };
    std::vector<Ticker*> freed;
    Ticker* owner = holder(&freed);
    Ticker* later = ticker();
    later->schedule(&Ticker::a, 0);
    run(2);
    owner->unschedule("hold");
    run(1);
    EXPECT_EQ(later->fired, (std::vector<int>{2, 3}));

    holder(&freed);
    // Now the callback goes while the scheduler is clearing everything, and the dying nodes call
    // back into it to remove their timers. The later node's timer goes as well, which is why frame
    // 4 adds nothing to its list.
    director()->getScheduler()->unscheduleAll();
    run(1);
    EXPECT_EQ(later->fired, (std::vector<int>{2, 3}));
}

// What a frame loop may sleep before the next step changes anything: the
// director's answer follows timers, actions, per-frame updates and pauses.
TEST_F(SchedulerTest, TheTimeUntilTheNextChangeFollowsTimersActionsAndUpdates) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    frames(1);  // the scene is on the stage
    EXPECT_EQ(director()->timeUntilNextChange(), kNever);
    Ticker* t = ticker();
    t->schedule(&Ticker::a, 1.0f);
    // A timer not yet seen by a frame starts its count on the next one.
    EXPECT_EQ(director()->timeUntilNextChange(), 0.0f);
    frames(1);
    EXPECT_NEAR(director()->timeUntilNextChange(), 1.0f, 1e-3f);
    frames(1);
    EXPECT_NEAR(director()->timeUntilNextChange(), 0.75f, 1e-3f);
    t->scheduleOnce(&Ticker::b, 0.3f);
    frames(1);
    EXPECT_NEAR(director()->timeUntilNextChange(), 0.3f, 1e-3f);

    // A running action or a per-frame update changes something every frame.
    t->runAction(MoveBy::create(0.5f, Vec2{10, 0}));
    EXPECT_EQ(director()->timeUntilNextChange(), 0.0f);
    frames(3);
    EXPECT_GT(director()->timeUntilNextChange(), 0.0f);
    t->scheduleUpdate();
    EXPECT_EQ(director()->timeUntilNextChange(), 0.0f);
    t->unscheduleUpdate();

    // Off the stage nothing of the node runs; a paused director runs nothing.
    director()->getScheduler()->setTimeScale(2.0f);
    const float scaled = director()->timeUntilNextChange();
    director()->getScheduler()->setTimeScale(1.0f);
    EXPECT_NEAR(scaled * 2, director()->timeUntilNextChange(), 1e-4f);
    director()->pause();
    EXPECT_EQ(director()->timeUntilNextChange(), kNever);
    director()->resume();
    t->onExit();
    EXPECT_EQ(director()->timeUntilNextChange(), kNever);
}

// A loop that steps the time it slept whenever nothing is due before the
// next timer fires every timer at the game time a 60 fps loop does.
TEST_F(SchedulerTest, SteppingTheTimeToTheNextChangeFiresTimersAsFrameByFrame) {
    struct Fire {
        int which;
        double at;
    };
    const auto session = [](bool sleep) {
        Director::purge();
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        std::vector<Fire> fires;
        Node* node = Node::create();
        scene->addChild(node);
        const auto record = [&fires](int which) {
            return [&fires, which](float) {
                fires.push_back({which, Director::getInstance()->getTotalTime()});
            };
        };
        node->schedule(record(1), "second", 1.0f);
        node->schedule(record(2), "later", 0.7f, kRepeatForever, 0.45f);
        node->runAction(Sequence::create(MoveBy::create(0.4f, Vec2{1, 0}), DelayTime::create(1.2f),
                                         MoveBy::create(0.3f, Vec2{1, 0}), nullptr));
        const double frame = 1.0 / 60;
        while (Director::getInstance()->getTotalTime() < 6.0) {
            const float next = Director::getInstance()->timeUntilNextChange();
            Director::getInstance()->step(sleep && next > frame ? next : static_cast<float>(frame));
        }
        // A sleep may end past the six seconds.
        std::erase_if(fires, [](const Fire& f) { return f.at > 5.95; });
        return fires;
    };
    const std::vector<Fire> frameByFrame = session(false);
    const std::vector<Fire> sleeping = session(true);
    ASSERT_EQ(sleeping.size(), frameByFrame.size());
    EXPECT_GE(frameByFrame.size(), 12u);
    for (std::size_t i = 0; i < frameByFrame.size(); ++i) {
        EXPECT_EQ(sleeping[i].which, frameByFrame[i].which) << i;
        EXPECT_NEAR(sleeping[i].at, frameByFrame[i].at, 1.0 / 60 + 1e-3) << i;
    }
}
