/*
 * Runs actions on nodes frame by frame and checks their end values, the frames in which callbacks
 * fire and the moment an action leaves its node. run() steps the director by a fixed time and
 * counts frames, mark() builds a callback that logs name@frame, and the tests compare that log
 * with exact frame numbers. An action's first frame counts no time, so with the default step a
 * point t seconds into an action started before frame 1 falls in frame 1 + t / 0.25. Changing the
 * default step or the order inside run() shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

class ActionTest : public EngineFixture {
  protected:
    // Actions advance only while their node is on the stage, so the node goes straight into the
    // running scene. The scene then holds it, and the raw pointer stays good until the node is
    // removed.
    Node* node() {
        Node* n = Node::create();
        scene_->addChild(n);
        return n;
    }
    // The lambda copies the name but reads frame when it fires, so the log shows the frame of the
    // call, not that of the creation.
    CallFunc* mark(std::string name) {
        return CallFunc::create([this, name] { log.push_back(name + "@" + std::to_string(frame)); });
    }
    // The counter goes up before the step, so a callback fired by the very first step logs @1.
    void run(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            director()->step(dt);
        }
    }
    std::vector<std::string> log;
    int frame = 0;
};

}  // namespace

TEST_F(ActionTest, IntervalActionsReachTheirEndValues) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<void(Node*)> check;
    };
    // Factories rather than ready actions, so an action is created just before its node runs it,
    // after the frames of the earlier cases. All of them last 1 s, Repeat included: 2 * (0.25 +
    // 0.25). RotateBy must end at 450 without wrapping to 90, while RotateTo 270 from 0 ends at
    // -90.
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(1, Vec2{100, 50});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 50)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(1, Vec2{-10, 5});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-10, 5)); }},
        {"JumpTo",
         [] {
             return JumpTo::create(1, Vec2{30, 0}, 80, 3);
         },
         [](Node* n) {
             // The jumps must have come back down: y is 0 again at the end, within float error.
             EXPECT_NEAR(n->getPositionX(), 30, 1e-4);
             EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
         }},
        {"BezierTo",
         [] {
             // The first point of the config is where the curve ends, as the check shows; the
             // other two only shape the path.
             return BezierTo::create(1, BezierConfig{Vec2{140, -390}, Vec2{0, 0}, Vec2{200, 0}});
         },
         [](Node* n) {
             EXPECT_NEAR(n->getPositionX(), 140, 1e-3);
             EXPECT_NEAR(n->getPositionY(), -390, 1e-3);
         }},
        {"ScaleTo", [] { return ScaleTo::create(1, 1.8f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 1.8f); }},
        {"ScaleBy", [] { return ScaleBy::create(1, 3); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleY(), 3); }},
        {"RotateBy", [] { return RotateBy::create(1, 450); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 450); }},
        {"RotateTo", [] { return RotateTo::create(1, 270); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -90); }},  // the short way round
        {"FadeOut", [] { return FadeOut::create(1); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(1, 128); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"FadeIn", [] { return FadeIn::create(1); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"Repeat",
         [] { return Repeat::create(Sequence::create(FadeIn::create(0.25f), FadeOut::create(0.25f)), 2); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"Twirl",
         [] {
             // A grid effect has to take its grid off the node when it ends, or the node would go
             // on being drawn through it.
             return Twirl::create(1, Size(150, 150), Vec2{320, 568}, 4, 1);
         },
         [](Node* n) { EXPECT_EQ(n->getGrid(), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node();
        FiniteTimeAction* action = c.make();
        n->runAction(action);
        // The first frame only marks the start; then four quarters.
        run(4);
        // Four frames have counted 3 * 0.25 = 0.75 s, so the action must still be listed; the
        // fifth brings 1.0 s and it has to be gone, not merely finished.
        EXPECT_EQ(n->numberOfRunningActions(), 1u);
        run(1);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        c.check(n);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, EasingsStartAtZeroAndEndAtOne) {
    // The bounce curve at one half: on its second arc.
    const float bounceAtHalf = 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f;
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        float mid;
    };
    // The third value is the eased time at one half. EaseIn 2 gives 0.5^2 = 0.25 and EaseOut 2
    // gives 0.5^(1/2), about 0.707. The bounce value is 0.765625, and EaseBounceIn mirrors it to
    // 0.234375. EaseBackIn is about -0.088, since it first pulls back behind the start. The
    // elastic shift is a quarter of the period, 0.075 for 0.3 and 1.75 for 7; the row without a
    // period expects 0.3.
    const Case cases[] = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, std::sqrt(0.5f)},
        {"EaseInOut 1", [](ActionInterval* a) { return EaseInOut::create(a, 1); }, 0.5f},
        {"EaseInOut 3", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.5f},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 1 - bounceAtHalf},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, bounceAtHalf},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"EaseElasticIn 0.3", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
        {"EaseElasticIn 7", [](ActionInterval* a) { return EaseElasticIn::create(a, 7); },
         -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 1.75f) * 2 * 3.14159265f / 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move is one unit along x, so the node's x is the eased time itself and must end at
        // 1.
        ActionEase* ease = c.make(MoveBy::create(1, Vec2{1, 0}));
        // The bare elastic formula with a period of 0.3 gives about -0.0005 at time 0, so this
        // strict comparison needs the start handled as a case of its own.
        EXPECT_FLOAT_EQ(ease->ease(0), 0);
        EXPECT_NEAR(ease->ease(1), 1, 1e-6);
        EXPECT_NEAR(ease->ease(0.5f), c.mid, 1e-5);
        Node* n = node();
        n->runAction(ease);
        run(5);
        EXPECT_NEAR(n->getPositionX(), 1, 1e-5);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, SequenceRunsStepsInOrderAndSpawnLastsAsLongAsItsLongest) {
    Node* n = node();
    // Timeline in frames: start in 1, the move over 2 and 3, the spawn over 4 to 7. The spawn
    // lasts 1.0 s like its delay, although its move is done after 0.5 s in frame 5. The closing
    // nullptr is accepted here, while the other sequences leave it out.
    n->runAction(Sequence::create(mark("start"), MoveTo::create(0.5f, Vec2{10, 0}), mark("moved"),
                                  Spawn::create(MoveBy::create(0.5f, Vec2{0, 10}), DelayTime::create(1.0f)),
                                  mark("spawned"), nullptr));
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "moved@3"}));
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    run(2);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));  // the move half is done
    run(2);
    EXPECT_EQ(log.back(), "spawned@7");
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbacksThatOneFrameSkipsOverAllRunInOrder) {
    Node* n = node();
    n->runAction(
        Sequence::create(DelayTime::create(0.1f), mark("a"), mark("b"), DelayTime::create(0.1f), mark("c")));
    run(1);
    // The first frame only started the first delay. This one passes both 0.1 s delays at once, and
    // the callbacks must neither be lost nor change order.
    run(1, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@2", "b@2", "c@2"}));
}

TEST_F(ActionTest, StoppingAllActionsInsideASequenceLetsItFinishItsCurrentStep) {
    Node* n = node();
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // Both call-backs fall in the same step; the one after the stop still runs.
    n->runAction(Sequence::create(MoveTo::create(0.5f, Vec2{5, 5}),
                                  CallFunc::create([n] { n->stopAllActions(); }), mark("after"),
                                  DelayTime::create(1), mark("never")));
    run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after@3"}));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // The spin was stopped in frame 3 too, so the angle must not change any more.
    const float rotation = n->getRotation();
    // Long enough to tell: the step called never would come 1 s after frame 3, in frame 7, and
    // these frames go on to 11.
    run(8);
    EXPECT_EQ(log, (std::vector<std::string>{"after@3"}));
    EXPECT_FLOAT_EQ(n->getRotation(), rotation);

    // A new action started from the stopping call-back runs.
    n->runAction(Sequence::create(CallFunc::create([this, n] {
                                      n->stopAllActions();
                                      n->runAction(Sequence::create(DelayTime::create(0.25f), mark("fresh")));
                                  }),
                                  DelayTime::create(0.5f), mark("dropped")));
    // Frame 12 runs the callback. The new sequence takes its first, timeless step in that same
    // frame, so its 0.25 s delay ends in 13. The dropped mark would have come in 14, still inside
    // these four frames.
    run(4);
    EXPECT_EQ(log, (std::vector<std::string>{"after@3", "fresh@13"}));
}

TEST_F(ActionTest, ActionsPauseOffTheStage) {
    Node* n = Node::create();
    // Without a parent nothing else holds the node, so this reference keeps it alive while the
    // frames drain the pool.
    RefPtr<Node> keep(n);
    n->runAction(MoveBy::create(1, Vec2{100, 0}));
    run(8);
    EXPECT_EQ(n->getPositionX(), 0);
    scene_->addChild(n);
    // The two seconds off the stage count for nothing: the first frame here starts the action and
    // the next two move it 2 * 25 = 50.
    run(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50);
}

TEST_F(ActionTest, RemoveSelfAndTagsAndStackedMoves) {
    Node* n = node();
    // Keeps the node alive after it removes itself, so that its parent can still be read below.
    RefPtr<Node> keep(n);
    n->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create(), mark("after removal")));
    Node* tagged = node();
    Action* move = MoveBy::create(1, Vec2{40, 0});
    move->setTag(7);
    tagged->runAction(move);
    tagged->runAction(MoveBy::create(1, Vec2{0, 40}));
    EXPECT_EQ(tagged->getActionByTag(7), move);
    run(2);
    EXPECT_EQ(n->getParent(), nullptr);
    // Leaving the parent does not cut the sequence short: the step after the removal still runs in
    // the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"after removal@2"}));
    // One quarter has been counted, so both moves have made 10 of their 40 units when the first is
    // stopped.
    tagged->stopActionByTag(7);
    EXPECT_EQ(tagged->getActionByTag(7), nullptr);
    run(3);
    // The moves add up: the x the first one made is kept by the second.
    EXPECT_EQ(tagged->getPosition(), Vec2(10, 40));
    EXPECT_EQ(tagged->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootAndAnimateShowsItsFrames) {
    Node* n = node();
    n->runAction(RepeatForever::create(MoveBy::create(1, Vec2{10, 0})));
    run(1);
    run(1, 1.5f);
    // The 1.5 s frame finishes one round and carries 0.5 s into the next: 10 + 5. Dropping the
    // rest would leave the node at 10.
    EXPECT_NEAR(n->getPositionX(), 15, 1e-4);

    SpriteFrame* f1 = SpriteFrame::create("a.png", Rect(0, 0, 10, 10));
    SpriteFrame* f2 = SpriteFrame::create("a.png", Rect(10, 0, 10, 10));
    Animation* animation = Animation::createWithSpriteFrames({f1, f2}, 0.25f, 2);
    // Starts on the second picture, so seeing f1 in the first frame proves that the animation sets
    // its picture as soon as it starts.
    Sprite* sprite = Sprite::createWithSpriteFrame(f2);
    scene_->addChild(sprite);
    auto* animate = Animate::create(animation);
    // Two pictures of 0.25 s, shown twice: 2 * 0.25 * 2 = 1.0.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    sprite->runAction(animate);
    std::vector<SpriteFrame*> shown;
    for (int i = 0; i < 5; ++i) {
        run(1);
        shown.push_back(sprite->displayFrame());
    }
    EXPECT_EQ(shown, (std::vector<SpriteFrame*>{f1, f2, f1, f2, f2}));
}
