#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "engine/platform/bridge/BridgeValue.h"
#include "engine/platform/bridge/MethodSignature.h"

namespace engine {

// Calls static methods of a host class found by class path, method name and
// descriptor: "jp/example/Host", "show", "(Ljava/lang/String;I)V". A call
// takes four steps:
//
//   1. getStaticMethodInfo looks the method up; when it fails the caller
//      returns at once (false or 0 for a query);
//   2. and 3. callStatic...Method converts each text to the host's string
//      type, calls the method and releases the converted strings;
//   4. releaseMethodInfo releases what the lookup holds.
//
// StaticMethodCall does the four in one object. Implementations: JniBridge (a
// Java VM), FunctionTableBridge (classes made of C++ functions, as the
// desktop host's) and NoHostBridge (no host: every lookup fails).
//
// The process has one current bridge, no host until one is installed. Calls
// are made on the main thread.
class StaticMethodBridge {
  public:
    // What a successful lookup found. `handle` belongs to the bridge that
    // filled it in.
    struct MethodInfo {
        std::string className;
        std::string methodName;
        MethodSignature signature;
        const void* handle = nullptr;
    };

    virtual ~StaticMethodBridge() = default;

    // The current bridge (a NoHostBridge until one is installed).
    static std::shared_ptr<StaticMethodBridge> getInstance();
    // Installs `bridge` as the current one; null goes back to no host.
    static void setInstance(std::shared_ptr<StaticMethodBridge> bridge);

    // Step 1. False when the class or the static method with exactly this
    // descriptor is not there, or the descriptor carries types the bridge does
    // not (I, Z and String parameters; V, Z or I result).
    virtual bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                                     const char* signature) = 0;

    // Steps 2 and 3. The arguments must match the descriptor and the call the
    // result type; a mismatch is logged and nothing is called. A call the
    // host fails (a thrown exception) is logged and answers false or 0.
    void callStaticVoidMethod(const MethodInfo& info, std::initializer_list<BridgeValue> args = {});
    bool callStaticBooleanMethod(const MethodInfo& info, std::initializer_list<BridgeValue> args = {});
    int callStaticIntMethod(const MethodInfo& info, std::initializer_list<BridgeValue> args = {});

    // Step 4. Leaves `info` empty.
    virtual void releaseMethodInfo(MethodInfo& info);

  protected:
    // Fills in the names and the parsed descriptor; false (logged) for a
    // descriptor the bridge cannot carry.
    static bool describeMethod(MethodInfo& info, const char* className, const char* methodName,
                               const char* signature);

    // Calls the method found in `info` with arguments already checked against
    // its descriptor. Answers a value of the descriptor's result type, or a
    // void value when the call failed.
    virtual BridgeValue invokeStaticMethod(const MethodInfo& info, std::span<const BridgeValue> args) = 0;

  private:
    BridgeValue call(const MethodInfo& info, BridgeValue::Type result,
                     std::initializer_list<BridgeValue> args);
};

}  // namespace engine
