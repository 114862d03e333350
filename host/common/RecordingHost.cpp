/*
 * Answers the game's host calls inside the process. A call enters at invokeStaticMethod(), which
 * records it as text and passes it on to the function table that registerMethods() fills during
 * construction; the handlers there work on the host's own state, the clipboard hook and the
 * notification schedule. Two queues are emptied separately: takeCalls() hands out the recorded
 * lines, and deliverPending() reports the Twitter results that the handlers have queued.
 */
#include "host/common/RecordingHost.h"

#include "engine/base/WallClock.h"
#include "game/bridge/HostClass.h"
#include "game/bridge/HostMethods.h"
#include "game/bridge/SnsPostResultReceiver.h"

using engine::BridgeValue;

namespace {

using Args = std::span<const BridgeValue>;

// Tabs and carriage returns pass through unchanged, unlike in the schedule's file.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out + '"';
}

}  // namespace

RecordingHost::RecordingHost(const std::string& saveDirectory) : notifications_(saveDirectory) {
    registerMethods();
}

std::vector<std::string> RecordingHost::takeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls_);
    return taken;
}

void RecordingHost::deliverPending() {
    std::vector<bool> results;
    // Swapped out first, so a post made by the receiver lands in the emptied member and can't
    // disturb this loop.
    results.swap(pendingTwitterResults_);
    for (bool posted : results) {
        SnsPostResultReceiver::twitterPostResult(posted);
    }
}

std::string RecordingHost::formatCall(const std::string& methodName, Args args) {
    std::string line = methodName;
    for (const BridgeValue& arg : args) {
        line += ' ';
        switch (arg.type()) {
            case BridgeValue::Type::String:
                line += quote(arg.text());
                break;
            case BridgeValue::Type::Int:
                line += std::to_string(arg.intValue());
                break;
            case BridgeValue::Type::Boolean:
                line += arg.boolValue() ? "true" : "false";
                break;
            case BridgeValue::Type::Void:
                break;
        }
    }
    return line;
}

BridgeValue RecordingHost::invokeStaticMethod(const MethodInfo& info, Args args) {
    // Recorded before the handler runs, so the line is there whatever the handler does.
    calls_.push_back(formatCall(info.methodName, args));
    return FunctionTableBridge::invokeStaticMethod(info, args);
}

void RecordingHost::copyToClipboard(std::string_view text) {
    // Calling an empty std::function throws, hence the test.
    if (clipboard_) clipboard_(std::string(text));
}

void RecordingHost::registerMethods() {
    using M = HostMethods;
    auto add = [this](const HostMethod& method, StaticFunction function) {
        registerStaticMethod(HostClass::kPath, method.name, method.signature, std::move(function));
    };
    // The recording itself happens in invokeStaticMethod(), so these methods need no work of their
    // own.
    auto recordOnly = [](Args) { return BridgeValue{}; };

    // Sharing.
    add(M::kSendTwitter, [this](Args args) {
        copyToClipboard(args[0].text());
        // The result is fixed when the post is made; a later setTwitterPostResult() doesn't change
        // one already queued.
        pendingTwitterResults_.push_back(twitterPostResult_);
        return BridgeValue{};
    });
    for (const HostMethod& method : {M::kSendFacebook, M::kSendLine}) {
        add(method, [this](Args args) {
            copyToClipboard(args[0].text());
            return BridgeValue{};
        });
    }
    add(M::kIsCheckOnlineOrOffline, [](Args) { return BridgeValue(true); });

    // Ads.
    for (const HostMethod& method :
         {M::kShowAd, M::kHideAd, M::kShowSelfAd, M::kShowAppliPromotion, M::kShowAdcrops, M::kShowTapJoy,
          M::kShowCrossRoadIcon, M::kHideCrossRoadIcon, M::kShowAidImage, M::kExitAidView}) {
        add(method, recordOnly);
    }
    add(M::kGetTapJoySt, [this](Args) { return BridgeValue(tapJoyStatus_); });
    add(M::kSetTapJoySt, [this](Args) {
        tapJoyStatus_ = 0;
        return BridgeValue{};
    });

    // Local notifications.
    add(M::kShowLocalNotification, [this](Args args) {
        // The one clock read of the call; the schedule keeps the due time it is given.
        const std::time_t now = engine::WallClock::getInstance().now();
        // The arguments are text, delay in seconds and id. With a delay of 604800 and id 3,
        // notification 3 falls due seven days from now and replaces an earlier one of that id.
        notifications_.show(args[2].intValue(), now + args[1].intValue(), std::string(args[0].text()));
        return BridgeValue{};
    });
    add(M::kCancelLocalNotification, [this](Args args) {
        notifications_.cancel(args[0].intValue());
        return BridgeValue{};
    });

    // Analytics.
    add(M::kSendAppView, recordOnly);
    add(M::kSendEvent, recordOnly);

    // Store review.
    add(M::kShowReview, recordOnly);
    add(M::kIsTapToReview, [this](Args) {
        // Reading clears the report, so one setTapToReview(true) gives a single true answer.
        const bool tapped = tapToReview_;
        tapToReview_ = false;
        return BridgeValue(tapped);
    });
}
