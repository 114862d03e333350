#pragma once

#include <initializer_list>

#include "engine/platform/bridge/BridgeValue.h"
#include "game/bridge/HostMethod.h"

// The host side's one class, and the calls of its static methods that every
// wrapper makes. Each call looks the method up by name and descriptor on the
// current bridge and returns at once when it is not there (false or 0 for a
// query); otherwise it converts the texts, calls, and releases the converted
// texts and the class reference.
class HostClass {
  public:
    static constexpr const char* kPath = "jp/co/kestrano/Tailspring/dogEvolution";

    // `method`: one of HostMethods.
    static void callVoid(const HostMethod& method, std::initializer_list<engine::BridgeValue> args = {});
    static bool callBoolean(const HostMethod& method, std::initializer_list<engine::BridgeValue> args = {});
    static int callInt(const HostMethod& method, std::initializer_list<engine::BridgeValue> args = {});

    HostClass() = delete;
};
