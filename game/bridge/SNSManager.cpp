#include "game/bridge/SNSManager.h"

#include "engine/platform/bridge/StaticMethodCall.h"
#include "game/bridge/HostClass.h"

using engine::StaticMethodCall;

SNSManager* SNSManager::getInstance() {
    static SNSManager* instance = new SNSManager;
    return instance;
}

void SNSManager::sendTwitter(const std::string& text) {
    StaticMethodCall method(HostClass::kPath, "sendTwitter", "(Ljava/lang/String;)V");
    if (!method.found()) return;
    method.callVoid({text});
}

void SNSManager::sendFacebook(const std::string& text) {
    StaticMethodCall method(HostClass::kPath, "sendFacebook", "(Ljava/lang/String;)V");
    if (!method.found()) return;
    method.callVoid({text});
}

void SNSManager::sendLine(const std::string& text) {
    StaticMethodCall method(HostClass::kPath, "sendLine", "(Ljava/lang/String;)V");
    if (!method.found()) return;
    method.callVoid({text});
}

bool SNSManager::isCheckOnlineOrOffline() {
    StaticMethodCall method(HostClass::kPath, "isCheckOnlineOrOffline", "()Z");
    if (!method.found()) return false;
    return method.callBoolean();
}
