#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Counts its clean-ups and ticks; its scene is held weakly by the test.
class CountingLayer : public Layer {
  public:
    void onEnter() override {
        Layer::onEnter();
        schedule(&CountingLayer::tick, 0);
    }
    void cleanup() override {
        Layer::cleanup();
        ++cleanups;
    }
    void tick(float) { ++ticks; }
    int cleanups = 0;
    int ticks = 0;
};

Scene* sceneWith(CountingLayer** out) {
    Scene* scene = Scene::create();
    auto* layer = createNode<CountingLayer>();
    scene->addChild(layer);
    *out = layer;
    return scene;
}

using SceneStackTest = EngineFixture;

}  // namespace

TEST_F(SceneStackTest, RemovingTheScenesBelowCleansThemUpAndLeavesTheTopRunning) {
    CountingLayer* bottom = nullptr;
    CountingLayer* middle = nullptr;
    CountingLayer* top = nullptr;
    director()->replaceScene(sceneWith(&bottom));
    frames(1);
    RefPtr<CountingLayer> keepBottom(bottom);
    director()->pushScene(sceneWith(&middle));
    frames(1);
    RefPtr<CountingLayer> keepMiddle(middle);
    // The top comes in through a transition, as a screen returning to the game does.
    director()->replaceScene(TransitionCrossFade::create(0.5f, sceneWith(&top)));
    frames(40);
    ASSERT_EQ(director()->getSceneCount(), 2u);
    const int bottomCleanups = bottom->cleanups;

    director()->removeScenesBelowRunning();
    frames(1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(bottom->cleanups, bottomCleanups + 1);
    EXPECT_EQ(bottom->getReferenceCount(), 1u);  // only the test holds it now
    EXPECT_TRUE(top->isRunning());
    const int ticks = top->ticks;
    frames(2);
    EXPECT_EQ(top->ticks, ticks + 2);

    director()->removeScenesBelowRunning();  // nothing below: nothing happens
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_TRUE(top->isRunning());
}
