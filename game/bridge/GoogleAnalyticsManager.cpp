/*
 * Forwards analytics texts to the host class; each String in a descriptor stands for one argument,
 * in order.
 */
#include "game/bridge/GoogleAnalyticsManager.h"

#include "game/bridge/HostClass.h"

void GoogleAnalyticsManager::sendAppView(const char* screenName) {
    HostClass::callVoid("sendAppView", "(Ljava/lang/String;)V", {screenName});
}

void GoogleAnalyticsManager::sendEvent(const char* category, const char* action) {
    HostClass::callVoid("sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {category, action});
}
