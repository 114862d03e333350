#include "game/bridge/ReviewManager.h"

#include "engine/platform/bridge/StaticMethodCall.h"
#include "game/bridge/HostClass.h"

using engine::StaticMethodCall;

ReviewManager* ReviewManager::getInstance() {
    static ReviewManager* instance = new ReviewManager;
    return instance;
}

void ReviewManager::showReview() {
    StaticMethodCall method(HostClass::kPath, "showReview", "()V");
    if (!method.found()) return;
    method.callVoid();
}

bool ReviewManager::isTapToReview() {
    StaticMethodCall method(HostClass::kPath, "isTapToReview", "()Z");
    if (!method.found()) return false;
    return method.callBoolean();
}
