/*
 * Checks how the game is joined to the host it calls through a static method bridge. One test
 * follows the bridge through a launch and a restart, the other runs the same kind of session with
 * no host at all. Both ask through the same lookup the game's calls depend on, so they see what is
 * really installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/bridge/StaticMethodBridge.h"
#include "engine/platform/bridge/StaticMethodCall.h"
#include "engine/scene/Node.h"
#include "game/bridge/HostClass.h"
#include "host/desktop/DesktopHost.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// Looks the method up by class path, name and signature, one int in and nothing out, and does not
// invoke it.
bool hostFindsShowAd() {
    return engine::StaticMethodCall(HostClass::kPath, "showAd", "(I)V").found();
}

TEST(HostSeam, EveryLaunchInstallsAFreshHostOnTheSaveDirectoryAndTheOldOneGoes) {
    GameHarness game;
    ASSERT_TRUE(game.launch()) << game.failure();
    ASSERT_NE(game.host(), nullptr);
    EXPECT_EQ(engine::StaticMethodBridge::getInstance(), game.host()->bridge());
    EXPECT_TRUE(hostFindsShowAd());
    // Held weakly on purpose: a shared pointer here would itself keep the old bridge alive, and it
    // could not expire.
    const std::weak_ptr<engine::StaticMethodBridge> first = game.host()->bridge();

    ASSERT_TRUE(game.restart()) << game.failure();
    EXPECT_TRUE(first.expired()) << "the host of the game before the restart is dropped";
    ASSERT_NE(game.host(), nullptr);
    EXPECT_EQ(engine::StaticMethodBridge::getInstance(), game.host()->bridge());
    EXPECT_EQ(fs::path(game.host()->notifications().path()).parent_path(), fs::path(game.saveDir()));
}

TEST(HostSeam, WithNoHostTheGameRunsAndEveryHostLookupFails) {
    GameHarness::Options options;
    options.desktopHost = false;
    GameHarness game(options);
    ASSERT_TRUE(game.set("Story", "false")) << game.lastError();
    ASSERT_TRUE(game.launch()) << game.failure();
    EXPECT_EQ(game.host(), nullptr);
    EXPECT_FALSE(hostFindsShowAd());
    EXPECT_STREQ(game.node("#0")->typeName(), "GameScene");

    // Going away schedules reminders and the game screen asks for banners: all to no one.
    game.away(3600);
    game.step(1.0);
    // The choice of no host has to survive a restart too, so the lookup is tried again afterwards.
    ASSERT_TRUE(game.restart()) << game.failure();
    EXPECT_TRUE(game.hostLines().empty());
    EXPECT_FALSE(hostFindsShowAd());
    EXPECT_STREQ(game.node("#0")->typeName(), "GameScene");
}

}  // namespace
