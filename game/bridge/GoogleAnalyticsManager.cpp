/*
 * Passes each analytics text on to the host's static methods, keeping no state and reporting no
 * result to the caller.
 */
#include "game/bridge/GoogleAnalyticsManager.h"

#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"

void GoogleAnalyticsManager::sendAppView(const char* screenName) {
    HostClass::callVoid(HostMethods::kSendAppView, {screenName});
}

void GoogleAnalyticsManager::sendEvent(const char* category, const char* action) {
    HostClass::callVoid(HostMethods::kSendEvent, {category, action});
}
