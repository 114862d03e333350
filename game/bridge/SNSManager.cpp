/*
 * Passes each share text as the one string argument of the host method of the same name, through
 * HostClass. Method name and JNI signature are plain strings, so they must agree with the host's
 * declarations; the C++ compiler does not check them.
 */
#include "game/bridge/SNSManager.h"

#include "game/bridge/HostClass.h"

SNSManager* SNSManager::getInstance() {
    static SNSManager* instance = new SNSManager;
    return instance;
}

void SNSManager::sendTwitter(const std::string& text) {
    HostClass::callVoid("sendTwitter", "(Ljava/lang/String;)V", {text});
}

void SNSManager::sendFacebook(const std::string& text) {
    HostClass::callVoid("sendFacebook", "(Ljava/lang/String;)V", {text});
}

void SNSManager::sendLine(const std::string& text) {
    HostClass::callVoid("sendLine", "(Ljava/lang/String;)V", {text});
}

bool SNSManager::isCheckOnlineOrOffline() {
    return HostClass::callBoolean("isCheckOnlineOrOffline", "()Z");
}
