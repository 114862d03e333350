// The game's wrappers of the host class's static methods, on no host and on a
// function-table host.

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/bridge/FunctionTableBridge.h"
#include "engine/platform/bridge/NoHostBridge.h"
#include "engine/platform/bridge/StaticMethodBridge.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/HostClass.h"
#include "game/bridge/ReviewManager.h"
#include "game/bridge/SNSManager.h"
#include "tests/game/bridge/WrapperCases.h"

using engine::BridgeValue;
using engine::FunctionTableBridge;
using engine::LogCapture;
using engine::NoHostBridge;
using engine::StaticMethodBridge;

namespace {

TEST(NoHostTest, EveryWrapperReturnsAtOnceSilentlyAndQueriesAnswerFalseOrZero) {
    StaticMethodBridge::setInstance(std::make_shared<NoHostBridge>());
    // Set up before the calls, so that anything a wrapper logs is caught for the last check.
    LogCapture log;
    for (const WrapperCase& wrapper : everyWrapperCase()) wrapper.call();
    EXPECT_FALSE(SNSManager::getInstance()->isCheckOnlineOrOffline());
    EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 0);
    EXPECT_FALSE(ReviewManager::getInstance()->isTapToReview());
    // These two answer true with no host to ask, unlike the queries above.
    EXPECT_TRUE(SNSManager::getInstance()->isAvailableTwitter());
    EXPECT_TRUE(SNSManager::getInstance()->isAvailableFacebook());
    EXPECT_EQ(log.text(), "");
}

TEST(WrapperTest, AWrapperCallsTheHostClassUnderItsDescriptorOnly) {
    // A host whose getTapJoySt answers with another type is not called.
    auto host = std::make_shared<FunctionTableBridge>();
    // Same class and name, but "()Z" returns a boolean where the wrapper asks for an int, "()I".
    host->registerStaticMethod(HostClass::kPath, "getTapJoySt", "()Z",
                               [](auto) { return BridgeValue(true); });
    // Right name and descriptor on another class, so neither entry matches and the wrapper falls
    // back to 0.
    host->registerStaticMethod("jp/co/kestrano/Other", "getTapJoySt", "()I",
                               [](auto) { return BridgeValue(4); });
    StaticMethodBridge::setInstance(host);
    EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 0);
    // Added while the host is already installed: the next call finds it, so the earlier miss must
    // not be remembered.
    host->registerStaticMethod(HostClass::kPath, "getTapJoySt", "()I", [](auto) { return BridgeValue(4); });
    EXPECT_EQ(AdManager::getInstance()->getTapJoySt(), 4);
    // The installed bridge is shared by the whole process; clearing it keeps this host out of
    // later tests.
    StaticMethodBridge::setInstance(nullptr);
}

}  // namespace
