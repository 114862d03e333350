#include "host/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/base/WallClock.h"
#include "game/bridge/HostMethods.h"

namespace {

// What the page says to a promotion or video button: this page has none to show.
constexpr const char* kNoPromotion = "このページでは、ほかのアプリのしょうかいはありません。";
constexpr const char* kNoVideo = "このページでは、どうがは見られません。";
// After a share text was copied for want of a share sheet or a window.
constexpr const char* kShareCopied = "シェアする文をコピーしました。はりつけて投稿してね。";

// Methods whose call is only told to the console.
using M = HostMethods;
constexpr std::array<std::string_view, 13> kConsoleMethods = {
    M::kShowAd.name,       M::kHideAd.name,      M::kShowSelfAd.name,        M::kShowAppliPromotion.name,
    M::kShowAdcrops.name,  M::kShowTapJoy.name,  M::kShowCrossRoadIcon.name, M::kHideCrossRoadIcon.name,
    M::kShowAidImage.name, M::kExitAidView.name, M::kSendAppView.name,       M::kSendEvent.name,
    M::kShowReview.name};

// A post to a network ("line", "twitter", "facebook"): the Web Share API
// where the browser has it; else the network's own share page in a new
// window; else (no window opened) the text copied, with a short notice.
// clang-format off
EM_JS(void, wanko_host_share, (const char* network, const char* text, const char* copiedNotice), {
    const t = UTF8ToString(text);
    const n = UTF8ToString(network);
    const copied = UTF8ToString(copiedNotice);
    const tell = (line) => {
        const page = window.wankoPage;
        if (page && typeof page.notice === "function") page.notice(line, 4000);
    };
    const copy = () => {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(t).then(() => tell(copied), (e) => console.warn("share: clipboard: " + e));
            return;
        }
        const area = document.createElement("textarea");
        area.value = t;
        document.body.appendChild(area);
        area.select();
        try {
            if (document.execCommand("copy")) tell(copied);
        } catch (e) {
            console.warn("share: clipboard: " + e);
        }
        area.remove();
    };
    // The networks' public share pages; Facebook's takes a link only.
    const from = t.indexOf("http");
    const link = from < 0 ? "" : t.slice(from).split("\n")[0].split(" ")[0];
    const pages = {
        line: "https://line.me/R/share?text=" + encodeURIComponent(t),
        twitter: "https://twitter.com/intent/tweet?text=" + encodeURIComponent(t),
        facebook: link ? "https://www.facebook.com/sharer/sharer.php?u=" + encodeURIComponent(link) : "",
    };
    const openPage = () => {
        const address = pages[n];
        let opened = null;
        if (address) {
            try {
                opened = window.open(address, "_blank");
            } catch (e) {
                console.warn("share: " + e);
            }
        }
        if (!opened) {
            copy();
            return;
        }
        try {
            opened.opener = null;
        } catch (e) {
        }
    };
    if (navigator.share) {
        navigator.share({text : t}).catch((e) => {
            if (!e || e.name !== "AbortError") openPage();
        });
    } else {
        openPage();
    }
});
// clang-format on

// A short line for the player at the foot of the page.
// clang-format off
EM_JS(void, wanko_host_notice, (const char* text), {
    const page = window.wankoPage;
    const line = UTF8ToString(text);
    if (page && typeof page.notice === "function") page.notice(line, 4000);
    else console.log(line);
});

// The game screen's Back: the page asks whether to leave.
EM_JS(void, wanko_host_ask_leave, (), {
    const page = window.wankoPage;
    if (page && typeof page.askLeave === "function") page.askLeave();
});
// clang-format on

// clang-format off
EM_JS(void, wanko_host_ask_permission, (), {
    if (typeof Notification !== "undefined" && Notification.permission === "default") {
        try {
            const asked = Notification.requestPermission();
            // Older browsers take a callback and return no promise, so the result is tested before
            // use.
            if (asked && asked.catch) asked.catch(() => {});
        } catch (e) {
        }
    }
});
// clang-format on

// True when the notification was handed to the browser.
// clang-format off
EM_JS(int, wanko_host_notify, (const char* text, int id), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    const body = UTF8ToString(text);
    const title = document.title || "wanko";
    const options = {body : body, tag : "wanko-" + id, icon : "icons/wanko-192.png"};
    try {
        // Some mobile browsers throw on the Notification constructor and accept only the service
        // worker's way.
        if (navigator.serviceWorker && navigator.serviceWorker.controller) {
            navigator.serviceWorker.ready.then((r) => r.showNotification(title, options));
        } else {
            new Notification(title, options);
        }
        return 1;
    } catch (e) {
        console.warn("notification: " + e);
        return 0;
    }
});
// clang-format on

std::string joinPath(const std::string& directory, const char* name) {
    // An empty directory has to stay empty, which means memory only; joined, it would become
    // "/shown" at the root.
    if (directory.empty()) return {};
    return directory + "/" + name;
}

}  // namespace

WebHost::WebHost(const std::string& saveDirectory)
    : RecordingHost(saveDirectory), shown_(joinPath(saveDirectory, kShownFolder)) {}

engine::BridgeValue WebHost::invokeStaticMethod(const MethodInfo& info,
                                                std::span<const engine::BridgeValue> args) {
    if (std::find(kConsoleMethods.begin(), kConsoleMethods.end(), info.methodName) != kConsoleMethods.end()) {
        const std::string line = formatCall(info.methodName, args);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    const std::string_view method = info.methodName;
    if (method == M::kSendLine.name || method == M::kSendTwitter.name || method == M::kSendFacebook.name) {
        const char* network = method == M::kSendLine.name      ? "line"
                              : method == M::kSendTwitter.name ? "twitter"
                                                               : "facebook";
        const std::string text = args.empty() ? std::string() : std::string(args[0].text());
        wanko_host_share(network, text.c_str(), kShareCopied);
    } else if (method == M::kShowSelfAd.name || method == M::kShowAppliPromotion.name ||
               method == M::kShowAdcrops.name) {
        wanko_host_notice(kNoPromotion);
    } else if (method == M::kShowTapJoy.name) {
        wanko_host_notice(kNoVideo);
    } else if (method == M::kExitAidView.name) {
        wanko_host_ask_leave();
    }
    if (method == M::kShowLocalNotification.name && !permissionAsked_) {
        permissionAsked_ = true;
        wanko_host_ask_permission();
    }
    return RecordingHost::invokeStaticMethod(info, args);
}

void WebHost::deliverPending() {
    RecordingHost::deliverPending();
    const std::time_t now = engine::WallClock::getInstance().now();
    if (now == lastCheck_) return;
    lastCheck_ = now;
    showDue();
}

void WebHost::showDue() {
    const std::time_t now = lastCheck_;
    const std::vector<NotificationSchedule::Notification> shown = shown_.pending();
    for (const NotificationSchedule::Notification& due : notifications().pending()) {
        if (due.due > now) continue;
        // The due time is compared too: if id 3 was shown for 605800 and is scheduled again for
        // 700000, it does not match and will be shown.
        const bool already = std::any_of(shown.begin(), shown.end(),
                                         [&](const auto& s) { return s.id == due.id && s.due == due.due; });
        if (already) continue;
        // Without permission nothing is marked as shown, so the notification is tried again at the
        // next check.
        if (!wanko_host_notify(due.text.c_str(), due.id)) continue;
        shown_.show(due.id, due.due, due.text);
    }
}
