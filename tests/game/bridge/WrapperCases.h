/*
 * Builds a table that pairs a ready-made wrapper call with what a host should see of it. A test
 * walks the table, runs each call and compares what its host received with the method and
 * arguments, or the recorded text with the line. Building the table calls no host method; that
 * happens when an entry is run, so the bridge under test must be installed by then.
 */
#pragma once

// Every operation of the game's host wrappers, with the host method it must
// reach, the arguments the host must get and the line the desktop host
// records for it. Shared by the desktop host's tests and the JNI tests.

#include <functional>
#include <string>
#include <vector>

#include "game/bridge/AdManager.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/bridge/LocalNotification.h"
#include "game/bridge/ReviewManager.h"
#include "game/bridge/SNSManager.h"

struct WrapperCase {
    // The result of a query is dropped here, so tests that care about answers ask the wrapper
    // again themselves.
    std::function<void()> call;
    std::string method;
    // As the host gets them; ints in decimal.
    std::vector<std::string> args;
    // The method name and arguments parted by spaces: texts in quotes, ints bare. Quotes,
    // backslashes and line breaks inside a text are escaped, so each call stays on one line.
    std::string line;
};

inline std::vector<WrapperCase> everyWrapperCase() {
    // The lambdas below copy these pointers, so they stay usable after this function has returned.
    SNSManager* sns = SNSManager::getInstance();
    AdManager* ads = AdManager::getInstance();
    LocalNotification* notification = LocalNotification::getInstance();
    ReviewManager* review = ReviewManager::getInstance();
    // The first three texts carry multi-byte characters, a line break, quotes and a backslash,
    // which a host must get unchanged although the recorded line escapes them.
    return {
        {[=] { sns->sendTwitter("わんこが「まんぷく」に！"); },
         "sendTwitter",
         {"わんこが「まんぷく」に！"},
         "sendTwitter \"わんこが「まんぷく」に！\""},
        {[=] { sns->sendFacebook("ＦＢ\n\"二行\""); },
         "sendFacebook",
         {"ＦＢ\n\"二行\""},
         "sendFacebook \"ＦＢ\\n\\\"二行\\\"\""},
        {[=] { sns->sendLine("C:\\いぬ"); }, "sendLine", {"C:\\いぬ"}, "sendLine \"C:\\\\いぬ\""},
        {[=] { sns->isCheckOnlineOrOffline(); }, "isCheckOnlineOrOffline", {}, "isCheckOnlineOrOffline"},
        {[=] { ads->showAd(AdManager::kAdPosition0); }, "showAd", {"0"}, "showAd 0"},
        {[=] { ads->hideAd(AdManager::kAdPosition1); }, "hideAd", {"1"}, "hideAd 1"},
        {[=] { ads->showSelfAd(); }, "showSelfAd", {}, "showSelfAd"},
        {[=] { ads->showAppliPromotion(); }, "showAppliPromotion", {}, "showAppliPromotion"},
        {[=] { ads->showAdcrops(); }, "showAdcrops", {}, "showAdcrops"},
        {[=] { ads->showTapJoy(); }, "showTapJoy", {}, "showTapJoy"},
        {[=] { ads->getTapJoySt(); }, "getTapJoySt", {}, "getTapJoySt"},
        {[=] { ads->setTapJoySt(); }, "setTapJoySt", {}, "setTapJoySt"},
        {[=] { ads->showCrossRoadIcon(); }, "showCrossRoadIcon", {}, "showCrossRoadIcon"},
        {[=] { ads->hideCrossRoadIcon(); }, "hideCrossRoadIcon", {}, "hideCrossRoadIcon"},
        {[=] { ads->showAidImage(); }, "showAidImage", {}, "showAidImage"},
        {[=] { ads->exitAidView(); }, "exitAidView", {}, "exitAidView"},
        {[=] { notification->show("わんこが待ってるよ！！", 604800, 3); },
         "showLocalNotification",
         {"わんこが待ってるよ！！", "604800", "3"},
         "showLocalNotification \"わんこが待ってるよ！！\" 604800 3"},
        {[=] { notification->cancel(3); }, "cancelLocalNotification", {"3"}, "cancelLocalNotification 3"},
        {[] { GoogleAnalyticsManager::sendAppView("ゲーム画面"); },
         "sendAppView",
         {"ゲーム画面"},
         "sendAppView \"ゲーム画面\""},
        {[] { GoogleAnalyticsManager::sendEvent("ゲーム画面", "ゲーム_「あいてむ」ボタン"); },
         "sendEvent",
         {"ゲーム画面", "ゲーム_「あいてむ」ボタン"},
         "sendEvent \"ゲーム画面\" \"ゲーム_「あいてむ」ボタン\""},
        {[=] { review->showReview(); }, "showReview", {}, "showReview"},
        {[=] { review->isTapToReview(); }, "isTapToReview", {}, "isTapToReview"},
    };
}
