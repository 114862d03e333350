/*
 * Turns each advertising request into one static call on the host class through HostClass, keeping
 * no state here. The single instance is made on first use and is not deleted.
 */
#include "game/bridge/AdManager.h"

#include "game/bridge/HostClass.h"

AdManager* AdManager::getInstance() {
    static AdManager* instance = new AdManager;
    return instance;
}

void AdManager::showAd(AdPosition position) {
    // The descriptor must agree with the argument list: (I)V takes one int and returns nothing,
    // hence the cast of the enum.
    HostClass::callVoid("showAd", "(I)V", {static_cast<int>(position)});
}

void AdManager::hideAd(AdPosition position) {
    HostClass::callVoid("hideAd", "(I)V", {static_cast<int>(position)});
}

void AdManager::showSelfAd() {
    HostClass::callVoid("showSelfAd", "()V");
}

void AdManager::showAppliPromotion() {
    HostClass::callVoid("showAppliPromotion", "()V");
}

void AdManager::showAdcrops() {
    HostClass::callVoid("showAdcrops", "()V");
}

void AdManager::showTapJoy() {
    HostClass::callVoid("showTapJoy", "()V");
}

int AdManager::getTapJoySt() {
    // A result of 0 can also mean that the lookup failed.
    return HostClass::callInt("getTapJoySt", "()I");
}

void AdManager::setTapJoySt() {
    HostClass::callVoid("setTapJoySt", "()V");
}

void AdManager::showCrossRoadIcon() {
    HostClass::callVoid("showCrossRoadIcon", "()V");
}

void AdManager::hideCrossRoadIcon() {
    HostClass::callVoid("hideCrossRoadIcon", "()V");
}

void AdManager::showAidImage() {
    HostClass::callVoid("showAidImage", "()V");
}

void AdManager::exitAidView() {
    HostClass::callVoid("exitAidView", "()V");
}
