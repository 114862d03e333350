#pragma once

// Screen views and button events for the host's analytics. The category of an
// event is the screen's name ("ゲーム画面"). A null text is sent as "". Main
// thread only.
class GoogleAnalyticsManager {
  public:
    static void sendAppView(const char* screenName);
    static void sendEvent(const char* category, const char* action);

    GoogleAnalyticsManager() = delete;
};
