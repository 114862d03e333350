#pragma once

#include <string>

// Share posts through the host. The result of a Twitter post comes back later
// through the native callback of NativeSendResult.h; Facebook and LINE report
// none. Main thread only.
class SNSManager {
  public:
    static SNSManager* getInstance();

    void sendTwitter(const std::string& text);
    void sendFacebook(const std::string& text);
    void sendLine(const std::string& text);
    // False also when the host has no answer.
    bool isCheckOnlineOrOffline();
    bool isAvailableTwitter() { return true; }
    bool isAvailableFacebook() { return true; }

  private:
    SNSManager() = default;
};
