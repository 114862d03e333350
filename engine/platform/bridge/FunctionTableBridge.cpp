/*
 * Serves host method calls from a map of C++ functions keyed by class, method and descriptor.
 * Registration fills the map, a lookup hands out the address of the stored function as the handle,
 * and a later invocation calls through that address.
 */
#include "engine/platform/bridge/FunctionTableBridge.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

bool FunctionTableBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                               const std::string& signature, StaticFunction function) {
    std::string error;
    // The parse result is dropped; it serves to refuse a descriptor that no lookup could describe
    // later.
    if (!MethodSignature::parse(signature, &error)) {
        Log::error("host method %s.%s: %s", className.c_str(), methodName.c_str(), error.c_str());
        return false;
    }
    // Registering again assigns into the same map entry, so handles already given out call the new
    // function.
    methods_[keyOf(className, methodName, signature)] = std::move(function);
    return true;
}

bool FunctionTableBridge::getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                                              const char* signature) {
    info = MethodInfo{};
    if (!className || !methodName || !signature) return false;
    auto it = methods_.find(keyOf(className, methodName, signature));
    // An empty function counts as not found, since calling it would throw std::bad_function_call.
    if (it == methods_.end() || !it->second) return false;
    if (!describeMethod(info, className, methodName, signature)) return false;
    info.handle = &it->second;
    return true;
}

BridgeValue FunctionTableBridge::invokeStaticMethod(const MethodInfo& info,
                                                    std::span<const BridgeValue> args) {
    // A copy, so that the function may register methods while it runs.
    StaticFunction function = *static_cast<const StaticFunction*>(info.handle);
    return function(args);
}

std::string FunctionTableBridge::keyOf(const std::string& className, const std::string& methodName,
                                       const std::string& signature) {
    return className + '\n' + methodName + '\n' + signature;
}

}  // namespace engine
