#pragma once

#include <initializer_list>
#include <memory>

#include "engine/platform/bridge/StaticMethodBridge.h"

namespace engine {

// One static method of the host, looked up on the current bridge when made
// and released when it goes:
//
//   StaticMethodCall method("jp/example/Host", "show", "(Ljava/lang/String;I)V");
//   if (!method.found()) return;
//   method.callVoid({text, 3});
//
// Each call converts the texts, calls and releases the converted strings.
// Calls on a method not found do nothing and answer false or 0.
class StaticMethodCall {
  public:
    StaticMethodCall(const char* className, const char* methodName, const char* signature);
    ~StaticMethodCall();
    StaticMethodCall(const StaticMethodCall&) = delete;
    StaticMethodCall& operator=(const StaticMethodCall&) = delete;

    bool found() const { return found_; }

    void callVoid(std::initializer_list<BridgeValue> args = {});
    bool callBoolean(std::initializer_list<BridgeValue> args = {});
    int callInt(std::initializer_list<BridgeValue> args = {});

  private:
    std::shared_ptr<StaticMethodBridge> bridge_;
    StaticMethodBridge::MethodInfo info_;
    bool found_ = false;
};

}  // namespace engine
