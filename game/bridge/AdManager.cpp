#include "game/bridge/AdManager.h"

#include "engine/platform/bridge/StaticMethodCall.h"
#include "game/bridge/HostClass.h"

using engine::StaticMethodCall;

AdManager* AdManager::getInstance() {
    static AdManager* instance = new AdManager;
    return instance;
}

void AdManager::showAd(AdPosition position) {
    StaticMethodCall method(HostClass::kPath, "showAd", "(I)V");
    if (!method.found()) return;
    method.callVoid({static_cast<int>(position)});
}

void AdManager::hideAd(AdPosition position) {
    StaticMethodCall method(HostClass::kPath, "hideAd", "(I)V");
    if (!method.found()) return;
    method.callVoid({static_cast<int>(position)});
}

void AdManager::showSelfAd() {
    StaticMethodCall method(HostClass::kPath, "showSelfAd", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::showAppliPromotion() {
    StaticMethodCall method(HostClass::kPath, "showAppliPromotion", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::showAdcrops() {
    StaticMethodCall method(HostClass::kPath, "showAdcrops", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::showTapJoy() {
    StaticMethodCall method(HostClass::kPath, "showTapJoy", "()V");
    if (!method.found()) return;
    method.callVoid();
}

int AdManager::getTapJoySt() {
    StaticMethodCall method(HostClass::kPath, "getTapJoySt", "()I");
    if (!method.found()) return 0;
    return method.callInt();
}

void AdManager::setTapJoySt() {
    StaticMethodCall method(HostClass::kPath, "setTapJoySt", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::showCrossRoadIcon() {
    StaticMethodCall method(HostClass::kPath, "showCrossRoadIcon", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::hideCrossRoadIcon() {
    StaticMethodCall method(HostClass::kPath, "hideCrossRoadIcon", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::showAidImage() {
    StaticMethodCall method(HostClass::kPath, "showAidImage", "()V");
    if (!method.found()) return;
    method.callVoid();
}

void AdManager::exitAidView() {
    StaticMethodCall method(HostClass::kPath, "exitAidView", "()V");
    if (!method.found()) return;
    method.callVoid();
}
