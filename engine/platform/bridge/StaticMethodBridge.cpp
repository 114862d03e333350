/*
 * Holds the process's current bridge and the checks common to all bridges. The three typed calls
 * go through one private call, which compares arguments and result type with the parsed descriptor
 * before the virtual invokeStaticMethod runs, and checks the type of the answer afterwards. A null
 * handle marks an info without a method, and calls on it do nothing.
 */
#include "engine/platform/bridge/StaticMethodBridge.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/bridge/NoHostBridge.h"

namespace engine {

namespace {

// The mutex guards the pointer only; calls on the bridge run outside it.
struct CurrentBridge {
    std::mutex mutex;
    std::shared_ptr<StaticMethodBridge> bridge = std::make_shared<NoHostBridge>();
};

// Never destroyed: the bridge may be used by other objects' destructors at exit.
CurrentBridge& current() {
    static CurrentBridge* instance = new CurrentBridge;
    return *instance;
}

}  // namespace

std::shared_ptr<StaticMethodBridge> StaticMethodBridge::getInstance() {
    CurrentBridge& c = current();
    std::lock_guard<std::mutex> lock(c.mutex);
    // The caller's copy keeps the bridge alive even if setInstance replaces it during use.
    return c.bridge;
}

void StaticMethodBridge::setInstance(std::shared_ptr<StaticMethodBridge> bridge) {
    if (!bridge) bridge = std::make_shared<NoHostBridge>();
    CurrentBridge& c = current();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.bridge.swap(bridge);
    // The previous bridge goes when the lock is released, in case its
    // destructor reaches for the current one.
}

void StaticMethodBridge::callStaticVoidMethod(const MethodInfo& info,
                                              std::initializer_list<BridgeValue> args) {
    call(info, BridgeValue::Type::Void, args);
}

bool StaticMethodBridge::callStaticBooleanMethod(const MethodInfo& info,
                                                 std::initializer_list<BridgeValue> args) {
    return call(info, BridgeValue::Type::Boolean, args).boolValue();
}

int StaticMethodBridge::callStaticIntMethod(const MethodInfo& info, std::initializer_list<BridgeValue> args) {
    return call(info, BridgeValue::Type::Int, args).intValue();
}

void StaticMethodBridge::releaseMethodInfo(MethodInfo& info) {
    // The handle becomes null again, so a call after the release does nothing.
    info = MethodInfo{};
}

bool StaticMethodBridge::describeMethod(MethodInfo& info, const char* className, const char* methodName,
                                        const char* signature) {
    // Must precede the assignments below, since a std::string cannot be made from null. Unlike a
    // bad descriptor, this is not logged.
    if (!className || !methodName || !signature) return false;
    std::string error;
    std::optional<MethodSignature> parsed = MethodSignature::parse(signature, &error);
    if (!parsed) {
        Log::error("host method %s.%s: %s", className, methodName, error.c_str());
        return false;
    }
    // Written only after the parse has succeeded, so a failure leaves info as it was. The handle
    // stays null until the implementing bridge sets it.
    info.className = className;
    info.methodName = methodName;
    info.signature = std::move(*parsed);
    info.handle = nullptr;
    return true;
}

BridgeValue StaticMethodBridge::call(const MethodInfo& info, BridgeValue::Type result,
                                     std::initializer_list<BridgeValue> args) {
    if (!info.handle) return {};
    const std::span<const BridgeValue> values(args.begin(), args.size());
    const MethodSignature& signature = info.signature;
    // Both halves are needed: a method "(I)V" called through callStaticBooleanMethod with 3 passes
    // the argument check but fails on the result type.
    if (!signature.accepts(values) || signature.returnType() != result) {
        Log::error("host method %s.%s%s called as %s%s returning %s", info.className.c_str(),
                   info.methodName.c_str(), signature.descriptor().c_str(), info.methodName.c_str(),
                   MethodSignature::describe(values).c_str(), BridgeValue::typeName(result));
        return {};
    }
    BridgeValue answer = invokeStaticMethod(info, values);
    if (answer.type() == result) return answer;
    // A void answer is a failed call, which the bridge has logged already.
    if (answer.type() != BridgeValue::Type::Void) {
        Log::error("host method %s.%s%s answered a %s", info.className.c_str(), info.methodName.c_str(),
                   signature.descriptor().c_str(), BridgeValue::typeName(answer.type()));
    }
    // An answer of the wrong type is dropped, not converted: an int from a method declared Z does
    // not count as true.
    return {};
}

}  // namespace engine
