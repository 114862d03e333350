/*
 * Hands each share text unchanged to the host method of its service. callVoid returns nothing, so
 * a caller cannot tell from these calls whether the host has the method or the post was made.
 */
#include "game/bridge/SNSManager.h"

#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"

SNSManager* SNSManager::getInstance() {
    static SNSManager* instance = new SNSManager;
    return instance;
}

void SNSManager::sendTwitter(const std::string& text) {
    HostClass::callVoid(HostMethods::kSendTwitter, {text});
}

void SNSManager::sendFacebook(const std::string& text) {
    HostClass::callVoid(HostMethods::kSendFacebook, {text});
}

void SNSManager::sendLine(const std::string& text) {
    HostClass::callVoid(HostMethods::kSendLine, {text});
}

bool SNSManager::isCheckOnlineOrOffline() {
    return HostClass::callBoolean(HostMethods::kIsCheckOnlineOrOffline);
}
