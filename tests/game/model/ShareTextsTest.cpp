/*
 * Checks the text posted to a social network, which is put together from one of twenty bodies, a
 * link and two fixed tags. The link joins a base address and a percent-encoded app id, both read
 * from settings.plist, with a two-letter code for the network. Some tests go through the model and
 * a settings file they write, others hand the settings straight to ShareTexts.
 */
#include "engine/base/Log.h"
#include "game/model/ShareTexts.h"
#include "tests/support/ModelTestSupport.h"

namespace {

class ShareTextsTest : public ModelTest {
  protected:
    // The entries go into the XML as they are, so a caller has to escape them: an ampersand in a
    // value must be written as &amp;amp;.
    void writeSettings(const std::string& entries) {
        writeAsset("settings.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
                       "</dict></plist>\n");
    }
};

const char* const kTags = "#しっぽすぷりんぐ #楓丸あっぷす";

TEST_F(ShareTextsTest, FullTextWithTheLinkOfTheNetwork) {
    writeSettings(
        "<key>ShareLinkBase</key><string>https://share.example.jp/</string>"
        "<key>ShareAppId</key><string>jp.co.example/dog evo&amp;1</string>");
    UserDefalutUtil* u = model();
    // The base ends in a slash and the link still has just one before "sns"; a base without a
    // slash gets one added. The app id's slash, space and ampersand become %2F, %20 and %26, which
    // keeps them from being read as part of the query.
    const std::string link = "https://share.example.jp/sns/send.php?appid=jp.co.example%2Fdog%20evo%261&k=";
    struct Case {
        int index, network;
        std::string expected;
    };
    // Networks 0, 1 and 2 stand for the codes fb, tw and ln, and bodies run from 0 to 19. One step
    // outside either range gives an empty text.
    const Case cases[] = {
        {19, 2, "今、一番流行ってる育成ゲームはこれ！！ " + link + "ln " + kTags},
        {1, 1, "とりあえず、わんこがカワイイ♪♪ " + link + "tw " + kTags},
        {0, 0, "犬の祖先って知ってる？このゲームで解明中ｗｗ " + link + "fb " + kTags},
        {4, 1, "これ面白いワン♪Uﾟ∀ﾟU " + link + "tw " + kTags},
        {15, 2, "無料なのでとりあえずやってみてｗ オススメ！ " + link + "ln " + kTags},
        {0, 3, ""},
        {0, -1, ""},
        {-1, 0, ""},
        {20, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u->setSnsText(c.index, c.network), c.expected) << c.index << "/" << c.network;
}

TEST_F(ShareTextsTest, NetworksDifferOnlyInTheLinkCode) {
    const ShareTexts::Settings settings{"https://s.example", "app"};
    ASSERT_EQ(ShareTexts::bodies().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        std::string facebook = ShareTexts::text(i, 0, settings);
        const std::string twitter = ShareTexts::text(i, 1, settings);
        const std::string line = ShareTexts::text(i, 2, settings);
        // The search pattern includes the space before the tags, which makes it 6 characters long;
        // the replacements have the same length, so the rest of the text stays in place.
        const std::size_t code = facebook.rfind("&k=fb ");
        ASSERT_NE(code, std::string::npos) << facebook;
        // Works on a copy, because the Facebook text is needed once more for the comparison below.
        EXPECT_EQ(twitter, std::string(facebook).replace(code, 6, "&k=tw ")) << i;
        EXPECT_EQ(line, facebook.replace(code, 6, "&k=ln ")) << i;
    }
}

TEST_F(ShareTextsTest, AppIdIsPercentEncoded) {
    // Encoding goes byte by byte: the one Japanese character is three bytes in UTF-8 and yields
    // three escapes. The percent sign is escaped as well, so text that is already encoded would be
    // encoded twice.
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
        {"わ", "%E3%82%8F"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const auto& [raw, encoded] : cases) EXPECT_EQ(ShareTexts::urlEncode(raw), encoded) << raw;
}

TEST_F(ShareTextsTest, MissingSettingsAreNamedAndLeaveTheirPartEmpty) {
    {
        engine::LogCapture log;
        EXPECT_EQ(
            model()->setSnsText(8, 1),
            std::string("よかったら一緒にこのゲームやりませんか！？ /sns/send.php?appid=&k=tw ") + kTags);
        EXPECT_TRUE(log.contains("settings.plist: not found")) << log.text();
    }
    resetAll();
    writeSettings("<key>ShareLinkBase</key><string>https://s.example</string>");
    // A new capture starts empty, so messages from the part without a settings file cannot satisfy
    // or break the checks below.
    engine::LogCapture log;
    EXPECT_EQ(model()->setSnsText(8, 0),
              std::string(
                  "よかったら一緒にこのゲームやりませんか！？ https://s.example/sns/send.php?appid=&k=fb ") +
                  kTags);
    EXPECT_TRUE(log.contains("settings.plist: key \"ShareAppId\" is missing")) << log.text();
    EXPECT_FALSE(log.contains("ShareLinkBase")) << log.text();
}

}  // namespace
