/*
 * Each call crosses to the host by method name and JNI signature through HostClass, with nothing
 * cached here between calls.
 */
#include "game/bridge/ReviewManager.h"

#include "game/bridge/HostClass.h"

ReviewManager* ReviewManager::getInstance() {
    static ReviewManager* instance = new ReviewManager;
    return instance;
}

void ReviewManager::showReview() {
    HostClass::callVoid("showReview", "()V");
}

bool ReviewManager::isTapToReview() {
    return HostClass::callBoolean("isTapToReview", "()Z");
}
