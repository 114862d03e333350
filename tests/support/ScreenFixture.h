#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameHarness.h"

// A screen test: the headless game (GameHarness), set up fresh for each test,
// and the screen under test opened on a scene of its own.
//
//   class ShopTest : public ScreenFixture {};
//   TEST_F(ShopTest, ...) {
//       openScene(&ShopScene::createShopScene, {{"Currency", "1500"}});
//       EXPECT_EQ(hostAtEntry, ...);
//   }
class ScreenFixture : public ::testing::Test {
  public:
    // Store keys and values, as `set` takes them.
    using Settings = std::vector<std::pair<std::string, std::string>>;

  protected:
    void SetUp() override { ASSERT_EQ(game.failure(), "") << "the harness could not set up the game"; }

    // Stores `settings`, then builds the screen with `create` and runs it (in
    // place of the running scene, for a further case of a table), steps
    // `seconds` of frames, and keeps what the opening sent to the host in
    // hostAtEntry; its sounds are dropped.
    template <typename Create>
    void openScene(Create create, const Settings& settings = {}, double seconds = 0) {
        for (const auto& [key, value] : settings) ASSERT_TRUE(game.set(key, value)) << game.lastError();
        game.runScene(create());
        if (seconds > 0) game.step(seconds);
        hostAtEntry = game.hostLines();
        game.audioLines();
    }

    GameHarness game;
    // The host calls of the last opening.
    std::vector<std::string> hostAtEntry;
};
