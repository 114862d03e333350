#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/UserDefalutUtil.h"
#include "tests/support/GameHarness.h"

// The game headless (GameHarness: fresh save directory, generated assets,
// SDL-measured text, recording audio, clock at 2026-12-23 10:00:00, seed 1)
// with an empty scene running and the dog and food sheets registered, as the
// game screen registers them.
class GamePartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<GameHarness>();
        ASSERT_EQ(game_->failure(), "");
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->removeSpriteFrames();
        cache->addSpriteFramesWithFile("DogEvols11.plist", "DogEvols11.png");
        cache->addSpriteFramesWithFile("DogEvols22.plist", "DogEvols22.png");
        cache->addSpriteFramesWithFile("FoodItems.plist", "FoodItems.png");
        scene_ = engine::Scene::create();
        game_->runScene(scene_);
    }

    void TearDown() override {
        game_.reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static UserDefalutUtil* store() { return UserDefalutUtil::getInstance(); }

    // Frames of 1/60 s, as the game runs them.
    static constexpr float kFrame = 1.0f / 60;
    // An action or timer started in a frame counts from the next one, and each
    // link of a chain (call-back, pause, move) adds that frame: timings hold to
    // within this much.
    static constexpr double kLag = 4 * kFrame;

    // Steps the director by `seconds` in frames of 1/60 s.
    static void advance(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) director()->step(kFrame);
    }
    // Steps frames until `done` holds (at most `limit` seconds); the game time that took.
    template <class Predicate>
    static double timeUntil(Predicate done, float limit = 30) {
        const double begin = director()->getTotalTime();
        while (!done() && director()->getTotalTime() - begin < limit) director()->step(kFrame);
        return director()->getTotalTime() - begin;
    }

    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2{size.width / 2, size.height / 2});
    }
    static void tap(const engine::Vec2& at) {
        engine::TouchDispatcher* touches = director()->getTouchDispatcher();
        touches->dispatchTouch(engine::TouchPhase::Began, 1, at);
        touches->dispatchTouch(engine::TouchPhase::Ended, 1, at);
    }

    std::unique_ptr<GameHarness> game_;
    engine::Scene* scene_ = nullptr;
};
