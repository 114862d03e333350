/*
 * Assembles the text of a share post from a fixed body line, a link and the hashtags. The caller
 * loads the settings once or as needed and passes them to text, which calls link, which in turn
 * encodes the app id and appends the network's code. linkCode doubles as the test for a known
 * network in both. Nothing but the fixed lines is kept between calls.
 */
#include "game/model/ShareTexts.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/Plist.h"

// The number of lines must equal kBodyCount, since text checks its index against that constant and
// not against the size of this list.
const std::vector<std::string>& ShareTexts::bodies() {
    // Full-width and half-width characters exactly as posted.
    static const std::vector<std::string> texts = {
        "犬の祖先って知ってる？このゲームで解明中ｗｗ",
        "とりあえず、わんこがカワイイ♪♪",
        "餌を与えて犬がどんどん進化！！犬を育てる無料育成ゲーム♪",
        "犬好きにはオススメ♪ハマる！育成ゲーム♪",
        "これ面白いワン♪Uﾟ∀ﾟU",
        "何これｗｗこのゲームの進化ウケるｗｗ",
        "最近この育成ゲームにハマってます♪^^",
        "わんこの祖先を目撃せよ！わんこの進化がゲームになった！",
        "よかったら一緒にこのゲームやりませんか！？",
        "お腹を減らすためにつぶやきましたｗｗｗ",
        "このつぶやきで一気に空腹だッ！！！",
        "皆このゲーム知ってる？意外と面白い！",
        "犬飼ってる人必見♪皆の家の犬がこんなになったら…ｗｗ",
        "このゲームの犬ちょっとキモイｗｗｗ",
        "やばい！！クソゲー？なのにハマるｗやってみて♪",
        "無料なのでとりあえずやってみてｗ オススメ！",
        "このゲーム、犬を育てていくと意外な展開になるｗｗ",
        "誰かこのゲームやって感想教えて♪",
        "久々にスマホのゆるいゲームにハマってます♪^^",
        "今、一番流行ってる育成ゲームはこれ！！",
    };
    return texts;
}

const char* ShareTexts::linkCode(int network) {
    switch (network) {
        case 0:
            return "fb";
        case 1:
            return "tw";
        case 2:
            return "ln";
        default:
            return nullptr;
    }
}

std::string ShareTexts::link(const Settings& settings, int network) {
    const char* code = linkCode(network);
    if (!code) return {};
    // A copy, because the slashes are trimmed from it and the settings are const.
    std::string base = settings.linkBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The app id is encoded and the base is used as it stands. App id "a b" on network 1 ends the
    // link with "appid=a%20b&k=tw". With empty settings the link still has its path and code.
    return base + "/sns/send.php?appid=" + urlEncode(settings.appId) + "&k=" + code;
}

std::string ShareTexts::text(int index, int network, const Settings& settings) {
    // Both checks come first: operator[] below does not test its index, and an unknown network
    // would otherwise give a body and hashtags around an empty link.
    if (index < 0 || index >= kBodyCount || !linkCode(network)) return {};
    return bodies()[static_cast<std::size_t>(index)] + " " + link(settings, network) + " " + kHashtags;
}

std::string ShareTexts::urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Goes byte by byte, so a multi-byte UTF-8 character becomes several %XX groups. The type must
    // be unsigned: a negative char would make c >> 4 a negative index into kHex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

ShareTexts::Settings ShareTexts::loadSettings() {
    Settings settings;
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(kSettingsFile);
    if (path.empty()) {
        engine::Log::error("%s: not found in the assets; share links go out without their base and app id",
                           kSettingsFile);
        // Returned with both strings empty, so a missing file does not stop a post from being
        // built.
        return settings;
    }
    const engine::ValueMap values = engine::Plist::readDictionary(path);
    auto read = [&](const char* key, std::string* out) {
        auto it = values.find(key);
        // An empty value is treated like a missing key, and the output string then keeps its
        // initial empty state.
        if (it == values.end() || it->second.asString().empty()) {
            engine::Log::error("%s: key \"%s\" is missing or empty; share links go out without it",
                               kSettingsFile, key);
            return;
        }
        *out = it->second.asString();
    };
    // The keys are read independently, so one that is missing does not keep the other from being
    // loaded.
    read(kLinkBaseKey, &settings.linkBase);
    read(kAppIdKey, &settings.appId);
    return settings;
}
