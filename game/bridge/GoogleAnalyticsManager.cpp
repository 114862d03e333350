#include "game/bridge/GoogleAnalyticsManager.h"

#include "engine/platform/bridge/StaticMethodCall.h"
#include "game/bridge/HostClass.h"

using engine::StaticMethodCall;

void GoogleAnalyticsManager::sendAppView(const char* screenName) {
    StaticMethodCall method(HostClass::kPath, "sendAppView", "(Ljava/lang/String;)V");
    if (!method.found()) return;
    method.callVoid({screenName});
}

void GoogleAnalyticsManager::sendEvent(const char* category, const char* action) {
    StaticMethodCall method(HostClass::kPath, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!method.found()) return;
    method.callVoid({category, action});
}
