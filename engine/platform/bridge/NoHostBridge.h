#pragma once

#include "engine/platform/bridge/StaticMethodBridge.h"

namespace engine {

// The bridge when the game runs without a host: no class is there, so every
// lookup fails and every wrapper returns at once.
class NoHostBridge : public StaticMethodBridge {
  public:
    bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                             const char* signature) override;

  protected:
    BridgeValue invokeStaticMethod(const MethodInfo& info, std::span<const BridgeValue> args) override;
};

}  // namespace engine
