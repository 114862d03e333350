/*
 * Forwards the review prompt and its query to the host through HostClass, with no state kept
 * between the two calls.
 */
#include "game/bridge/ReviewManager.h"

#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"

ReviewManager* ReviewManager::getInstance() {
    // Created on first use and never deleted.
    static ReviewManager* instance = new ReviewManager;
    return instance;
}

void ReviewManager::showReview() {
    HostClass::callVoid(HostMethods::kShowReview);
}

bool ReviewManager::isTapToReview() {
    return HostClass::callBoolean(HostMethods::kIsTapToReview);
}
