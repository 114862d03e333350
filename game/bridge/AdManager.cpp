/*
 * Turns each advertising request of the game into one static call on the host, with the method
 * picked from HostMethods and no state kept here.
 */
#include "game/bridge/AdManager.h"

#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"

AdManager* AdManager::getInstance() {
    // Created at the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static AdManager* instance = new AdManager;
    return instance;
}

void AdManager::showAd(AdPosition position) {
    // The enum goes over as its plain int, so kAdPosition1 arrives as 1; renumbering the enum
    // would change what the host receives.
    HostClass::callVoid(HostMethods::kShowAd, {static_cast<int>(position)});
}

void AdManager::hideAd(AdPosition position) {
    HostClass::callVoid(HostMethods::kHideAd, {static_cast<int>(position)});
}

void AdManager::showSelfAd() {
    HostClass::callVoid(HostMethods::kShowSelfAd);
}

void AdManager::showAppliPromotion() {
    HostClass::callVoid(HostMethods::kShowAppliPromotion);
}

void AdManager::showAdcrops() {
    HostClass::callVoid(HostMethods::kShowAdcrops);
}

void AdManager::showTapJoy() {
    HostClass::callVoid(HostMethods::kShowTapJoy);
}

int AdManager::getTapJoySt() {
    return HostClass::callInt(HostMethods::kGetTapJoySt);
}

void AdManager::setTapJoySt() {
    HostClass::callVoid(HostMethods::kSetTapJoySt);
}

void AdManager::showCrossRoadIcon() {
    HostClass::callVoid(HostMethods::kShowCrossRoadIcon);
}

void AdManager::hideCrossRoadIcon() {
    HostClass::callVoid(HostMethods::kHideCrossRoadIcon);
}

void AdManager::showAidImage() {
    HostClass::callVoid(HostMethods::kShowAidImage);
}

void AdManager::exitAidView() {
    HostClass::callVoid(HostMethods::kExitAidView);
}
