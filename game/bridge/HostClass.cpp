/*
 * Gives the wrappers one way to the host's static methods: each call looks its method up afresh on
 * kPath and falls back quietly when it is not found.
 */
#include "game/bridge/HostClass.h"

#include "engine/platform/bridge/StaticMethodCall.h"

using engine::BridgeValue;
using engine::StaticMethodCall;

// Each: look up; convert, call and release the texts; the class reference is
// released with `method`.

void HostClass::callVoid(const HostMethod& hostMethod, std::initializer_list<BridgeValue> args) {
    StaticMethodCall method(kPath, hostMethod.name, hostMethod.signature);
    if (!method.found()) return;
    method.callVoid(args);
}

bool HostClass::callBoolean(const HostMethod& hostMethod, std::initializer_list<BridgeValue> args) {
    StaticMethodCall method(kPath, hostMethod.name, hostMethod.signature);
    // The caller cannot tell a missing method from a host that answered false.
    if (!method.found()) return false;
    return method.callBoolean(args);
}

int HostClass::callInt(const HostMethod& hostMethod, std::initializer_list<BridgeValue> args) {
    StaticMethodCall method(kPath, hostMethod.name, hostMethod.signature);
    // This is the 0 that AdManager::getTapJoySt returns without a host.
    if (!method.found()) return 0;
    return method.callInt(args);
}
