/*
 * Passes scheduling and cancelling on to the host class, which is given the id both times.
 */
#include "game/bridge/LocalNotification.h"

#include "game/bridge/HostClass.h"

LocalNotification* LocalNotification::getInstance() {
    static LocalNotification* instance = new LocalNotification;
    return instance;
}

void LocalNotification::show(const std::string& text, int delaySeconds, int id) {
    // Delay precedes id; both are ints, so swapping them would still match the descriptor.
    HostClass::callVoid("showLocalNotification", "(Ljava/lang/String;II)V", {text, delaySeconds, id});
}

void LocalNotification::cancel(int id) {
    HostClass::callVoid("cancelLocalNotification", "(I)V", {id});
}
