#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/model/UserDefalutUtil.h"

// A clean director with a running scene, the generated assets on the search
// path with the dog and food sheets registered, a fresh store in a scratch
// folder, a recording audio player and a stopped wall clock.
class GamePartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::purge();
        UserDefalutUtil::destroyInstanceForRestart();
        const char* assets = std::getenv("WANKO_ASSETS");
        ASSERT_NE(assets, nullptr) << "WANKO_ASSETS is not set";
        engine::FileUtils::getInstance().setSearchPaths({assets});

        dir_ = std::filesystem::temp_directory_path() /
               ("wanko-parts-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        auto store = engine::KeyValueStore::open(dir_.string(), &error);
        ASSERT_TRUE(store) << error;
        engine::KeyValueStore::setInstance(std::move(store));
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        std::time_t now = 0;
        ASSERT_TRUE(engine::WallClock::parseLocal("2026-12-23 10:00:00", &now, &error)) << error;
        engine::WallClock::getInstance().set(now);

        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->removeSpriteFrames();
        cache->addSpriteFramesWithFile("DogEvols11.plist", "DogEvols11.png");
        cache->addSpriteFramesWithFile("DogEvols22.plist", "DogEvols22.png");
        cache->addSpriteFramesWithFile("FoodItems.plist", "FoodItems.png");

        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
        srand48(1);
    }

    void TearDown() override {
        engine::Director::purge();
        UserDefalutUtil::destroyInstanceForRestart();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::KeyValueStore::setInstance(nullptr);
        engine::WallClock::getInstance().useSystemClock();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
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

    std::filesystem::path dir_;
    engine::Scene* scene_ = nullptr;
};
