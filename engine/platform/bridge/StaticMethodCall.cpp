/*
 * Ties one lookup and its release to an object's lifetime and forwards calls only when the lookup
 * succeeded.
 */
#include "engine/platform/bridge/StaticMethodCall.h"

namespace engine {

StaticMethodCall::StaticMethodCall(const char* className, const char* methodName, const char* signature)
    : bridge_(StaticMethodBridge::getInstance()) {
    // The lookup, the calls and the release all use the bridge held in bridge_, even if another is
    // installed meanwhile, because the handle belongs to that one.
    found_ = bridge_->getStaticMethodInfo(info_, className, methodName, signature);
}

StaticMethodCall::~StaticMethodCall() {
    if (found_) bridge_->releaseMethodInfo(info_);
}

void StaticMethodCall::callVoid(std::initializer_list<BridgeValue> args) {
    if (found_) bridge_->callStaticVoidMethod(info_, args);
}

bool StaticMethodCall::callBoolean(std::initializer_list<BridgeValue> args) {
    return found_ && bridge_->callStaticBooleanMethod(info_, args);
}

int StaticMethodCall::callInt(std::initializer_list<BridgeValue> args) {
    return found_ ? bridge_->callStaticIntMethod(info_, args) : 0;
}

}  // namespace engine
