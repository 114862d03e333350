#include "host/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/base/WallClock.h"
#include "game/bridge/HostMethods.h"

namespace {

// Methods whose call is only told to the console.
using M = HostMethods;
constexpr std::array<std::string_view, 13> kConsoleMethods = {
    M::kShowAd.name,       M::kHideAd.name,      M::kShowSelfAd.name,        M::kShowAppliPromotion.name,
    M::kShowAdcrops.name,  M::kShowTapJoy.name,  M::kShowCrossRoadIcon.name, M::kHideCrossRoadIcon.name,
    M::kShowAidImage.name, M::kExitAidView.name, M::kSendAppView.name,       M::kSendEvent.name,
    M::kShowReview.name};

// clang-format off
EM_JS(void, wanko_host_share, (const char* text), {
    const t = UTF8ToString(text);
    const copy = () => {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(t).catch((e) => console.warn("share: clipboard: " + e));
            return;
        }
        const area = document.createElement("textarea");
        area.value = t;
        document.body.appendChild(area);
        area.select();
        try {
            document.execCommand("copy");
        } catch (e) {
            console.warn("share: clipboard: " + e);
        }
        area.remove();
    };
    if (navigator.share) {
        navigator.share({text : t}).catch((e) => {
            if (!e || e.name !== "AbortError") copy();
        });
    } else {
        copy();
    }
});
// clang-format on

// clang-format off
EM_JS(void, wanko_host_ask_permission, (), {
    if (typeof Notification !== "undefined" && Notification.permission === "default") {
        try {
            const asked = Notification.requestPermission();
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
    if (directory.empty()) return {};
    return directory + "/" + name;
}

}  // namespace

WebHost::WebHost(const std::string& saveDirectory)
    : RecordingHost(saveDirectory), shown_(joinPath(saveDirectory, kShownFolder)) {
    setClipboardHook([](const std::string& text) { wanko_host_share(text.c_str()); });
}

engine::BridgeValue WebHost::invokeStaticMethod(const MethodInfo& info,
                                                std::span<const engine::BridgeValue> args) {
    if (std::find(kConsoleMethods.begin(), kConsoleMethods.end(), info.methodName) != kConsoleMethods.end()) {
        const std::string line = formatCall(info.methodName, args);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    if (info.methodName == M::kShowLocalNotification.name && !permissionAsked_) {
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
        const bool already = std::any_of(shown.begin(), shown.end(),
                                         [&](const auto& s) { return s.id == due.id && s.due == due.due; });
        if (already) continue;
        if (!wanko_host_notify(due.text.c_str(), due.id)) continue;
        shown_.show(due.id, due.due, due.text);
    }
}
