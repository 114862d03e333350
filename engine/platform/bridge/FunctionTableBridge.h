#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>

#include "engine/platform/bridge/StaticMethodBridge.h"

namespace engine {

// A bridge whose host classes are tables of C++ functions registered under a
// class path, a method name and a descriptor, looked up exactly as a Java VM
// would: a method registered with another descriptor is not found.
class FunctionTableBridge : public StaticMethodBridge {
  public:
    // Gets the arguments, already checked against the descriptor, and answers
    // a value of the descriptor's result type (nothing for V).
    using StaticFunction = std::function<BridgeValue(std::span<const BridgeValue> args)>;

    // Adds the method, or replaces the function of one registered before.
    // False, logged, for a descriptor the bridge cannot carry.
    bool registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, StaticFunction function);

    bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                             const char* signature) override;

  protected:
    BridgeValue invokeStaticMethod(const MethodInfo& info, std::span<const BridgeValue> args) override;

  private:
    static std::string keyOf(const std::string& className, const std::string& methodName,
                             const std::string& signature);

    // Entries are never removed, so a MethodInfo's handle stays valid.
    std::map<std::string, StaticFunction> methods_;
};

}  // namespace engine
