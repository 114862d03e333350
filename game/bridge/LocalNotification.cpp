/*
 * Passes notification requests on to the host and keeps no record of them, so a caller must
 * remember the id it needs for cancelling.
 */
#include "game/bridge/LocalNotification.h"

#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"

LocalNotification* LocalNotification::getInstance() {
    static LocalNotification* instance = new LocalNotification;
    return instance;
}

void LocalNotification::show(const std::string& text, int delaySeconds, int id) {
    // The order follows the descriptor: text, delay, id. Swapping the two ints would still
    // compile.
    HostClass::callVoid(HostMethods::kShowLocalNotification, {text, delaySeconds, id});
}

void LocalNotification::cancel(int id) {
    HostClass::callVoid(HostMethods::kCancelLocalNotification, {id});
}
