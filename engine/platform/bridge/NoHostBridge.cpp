/*
 * Refuses every lookup and leaves the info empty, so a call made with it stops before reaching
 * invokeStaticMethod.
 */
#include "engine/platform/bridge/NoHostBridge.h"

namespace engine {

bool NoHostBridge::getStaticMethodInfo(MethodInfo& info, const char*, const char*, const char*) {
    info = MethodInfo{};
    return false;
}

BridgeValue NoHostBridge::invokeStaticMethod(const MethodInfo&, std::span<const BridgeValue>) {
    return {};
}

}  // namespace engine
