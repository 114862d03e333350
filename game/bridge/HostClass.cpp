/*
 * Makes the static calls for the wrappers, looking the method up anew each time, so a bridge
 * installed later takes effect at the next call. Nothing is cached between calls.
 */
#include "game/bridge/HostClass.h"

#include "engine/platform/bridge/StaticMethodCall.h"

using engine::BridgeValue;
using engine::StaticMethodCall;

// Each: look up; convert, call and release the texts; the class reference is
// released with `method`.

void HostClass::callVoid(const char* methodName, const char* signature,
                         std::initializer_list<BridgeValue> args) {
    StaticMethodCall method(kPath, methodName, signature);
    if (!method.found()) return;
    method.callVoid(args);
}

bool HostClass::callBoolean(const char* methodName, const char* signature,
                            std::initializer_list<BridgeValue> args) {
    StaticMethodCall method(kPath, methodName, signature);
    // The caller cannot tell this false from one the host returned; callInt's 0 is ambiguous in
    // the same way.
    if (!method.found()) return false;
    return method.callBoolean(args);
}

int HostClass::callInt(const char* methodName, const char* signature,
                       std::initializer_list<BridgeValue> args) {
    StaticMethodCall method(kPath, methodName, signature);
    if (!method.found()) return 0;
    return method.callInt(args);
}
