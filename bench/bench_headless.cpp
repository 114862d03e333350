// Headless stepping: 50 animated nodes on the virtual clock with nothing drawn.
// Reports simulated seconds per wall-clock second (must stay above 5,000).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/script/HeadlessFrontend.h"
#include "engine/platform/sdl/SdlFontCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void BM_HeadlessStep50AnimatedNodes(benchmark::State& state) {
    Director::purge();
    HeadlessFrontend frontend(std::make_shared<SdlFontCache>());
    Scene* scene = Scene::create();
    for (int i = 0; i < 50; ++i) {
        LayerColor* node = LayerColor::create(Color4B(200, 100, 50, 255), 40, 40);
        node->setPosition(static_cast<float>(20 + (i % 10) * 60), static_cast<float>(100 + (i / 10) * 150));
        // One endless walk each, as the game's actors have: move, turn, fade, come back.
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.7f, Vec2(30, 12)), RotateBy::create(0.3f, 45), FadeTo::create(0.4f, 80),
             EaseSineInOut::create(MoveBy::create(0.7f, Vec2(-30, -12))), FadeTo::create(0.2f, 255)})));
        scene->addChild(node, i % 3, i);
    }
    Director::getInstance()->runWithScene(scene);
    frontend.frame(0);

    const float dt = 1.0f / 60;
    for (auto _ : state) frontend.frame(dt);
    // Each iteration is one frame of 1/60 s of game time.
    state.counters["sim_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * dt, benchmark::Counter::kIsRate);
    Director::purge();
}
BENCHMARK(BM_HeadlessStep50AnimatedNodes);

}  // namespace

BENCHMARK_MAIN();
