// One frame of the engine core: scheduler, actions and the pool drain for a
// scene of 200 nodes, each running a sequence and a one-second timer.
#include <benchmark/benchmark.h>

#include "engine/action/CallFunc.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The callbacks only bump counters, so the frame time is the engine's dispatch and not work done
// by the targets.
class Walker : public engine::Node {
  public:
    static Walker* create() { return engine::createNode<Walker>(); }
    void tick(float) { ++ticks; }
    void arrived() { ++arrivals; }
    int ticks = 0;
    int arrivals = 0;
};

void BM_Frame200Nodes(benchmark::State& state) {
    using namespace engine;
    // The director is a singleton and the framework may call this function several times, so each
    // run starts from a purged one.
    Director::purge();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Walker* walker = Walker::create();
        if (!walker) {
            state.SkipWithError("cannot make a node");
            return;
        }
        // Rows of 20, 30 apart with 50 between rows: node 45 stands at (150, 100).
        walker->setPosition(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 50);
        scene->addChild(walker, i % 7, i);
        walker->schedule(&Walker::tick, 1.0f);
        // One round lasts 2.1 s and its two moves cancel out, so the nodes do not drift. The null
        // ends the argument list.
        walker->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.8f, Vec2{40, 0}), ScaleTo::create(0.3f, 1.2f), FadeTo::create(0.2f, 128),
            MoveBy::create(0.8f, Vec2{-40, 0}), CallFunc::create(walker, &Walker::arrived), nullptr)));
    }
    Director* director = Director::getInstance();
    // The first step of an interval action only starts it, so it is taken before the timing.
    director->step(1.0f / 60);
    for (auto _ : state) {
        director->step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["nodes"] = static_cast<double>(count);
    Director::purge();
}

}  // namespace

BENCHMARK(BM_Frame200Nodes)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
