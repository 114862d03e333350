#pragma once

#include <string>
#include <vector>

// The texts posted to LINE, Twitter and Facebook: one of twenty promotional
// lines, the share link carrying the network's code, and two hashtags.
// Networks: 0 Facebook ("fb"), 1 Twitter ("tw"), 2 LINE ("ln").
class ShareTexts {
  public:
    // The share link's two settings, read from the assets' settings file.
    struct Settings {
        std::string linkBase;  // the share-redirect endpoint, e.g. "https://example.com"
        std::string appId;
    };

    static constexpr const char* kSettingsFile = "settings.plist";
    static constexpr const char* kLinkBaseKey = "ShareLinkBase";
    static constexpr const char* kAppIdKey = "ShareAppId";
    static constexpr const char* kHashtags = "#しっぽすぷりんぐ #楓丸あっぷす";
    static constexpr int kBodyCount = 20;

    static const std::vector<std::string>& bodies();
    // "fb", "tw", "ln"; null for another network code.
    static const char* linkCode(int network);

    // base + "/sns/send.php?appid=" + the app id, percent-encoded + "&k=" + link code.
    // A trailing slash of the base is dropped so that the path is not doubled.
    static std::string link(const Settings& settings, int network);
    // Body, space, link, space, hashtags; "" for an index outside 0 to 19 or
    // an unknown network.
    static std::string text(int index, int network, const Settings& settings);

    // Percent-encoding of everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
    static std::string urlEncode(const std::string& text);

    // Reads the settings file from the asset search paths. A missing file or
    // key logs one error line naming it and leaves that part empty.
    static Settings loadSettings();
};
