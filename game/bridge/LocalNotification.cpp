#include "game/bridge/LocalNotification.h"

#include "engine/platform/bridge/StaticMethodCall.h"
#include "game/bridge/HostClass.h"

using engine::StaticMethodCall;

LocalNotification* LocalNotification::getInstance() {
    static LocalNotification* instance = new LocalNotification;
    return instance;
}

void LocalNotification::show(const std::string& text, int delaySeconds, int id) {
    StaticMethodCall method(HostClass::kPath, "showLocalNotification", "(Ljava/lang/String;II)V");
    if (!method.found()) return;
    method.callVoid({text, delaySeconds, id});
}

void LocalNotification::cancel(int id) {
    StaticMethodCall method(HostClass::kPath, "cancelLocalNotification", "(I)V");
    if (!method.found()) return;
    method.callVoid({id});
}
