#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/bridge/FunctionTableBridge.h"
#include "game/bridge/GameHost.h"
#include "host/common/NotificationSchedule.h"

// The host class's static methods answered in C++, every one under its name
// and descriptor, on the static-method call bridge, which is the host itself:
// what the desktop and the web hosts share (each derives from it and adds its
// platform's side). Build one with std::make_shared (bridge() shares its
// ownership) and hand it to the game through a GameHostFactory.
//
// - Every call is recorded as one line, `showLocalNotification "わんこが待ってるよ！！" 604800 3`,
//   for the scripted runner's `host` command (takeCalls).
// - Local notifications are kept, with text, id and due time, in
//   notifications.tsv in the save directory (NotificationSchedule); a due
//   time is the engine's wall clock, read once when the call arrives, plus
//   the call's delay.
// - A share text is copied to the clipboard (when a clipboard hook is set).
//   A Twitter post is reported done to the game's receiver of post results
//   (SnsPostResultReceiver::twitterPostResult, what the phone's native
//   callback does): later, on the main thread, not inside the call.
//   The game calls deliverPending() once a frame for it.
// - isCheckOnlineOrOffline answers true, getTapJoySt the status set for it
//   (0 at first; setTapJoySt, the game's "consumed", sets it back to 0),
//   isTapToReview whether the player went to the review page (false unless
//   set; the game's query takes the report). Ads, the review prompt and
//   analytics are only recorded.
//
// Main thread only.
class RecordingHost : public engine::FunctionTableBridge,
                      public GameHost,
                      public std::enable_shared_from_this<RecordingHost> {
  public:
    using ClipboardHook = std::function<void(const std::string& text)>;

    // `saveDirectory`: where notifications.tsv lives; empty: in memory only.
    explicit RecordingHost(const std::string& saveDirectory);

    std::shared_ptr<engine::StaticMethodBridge> bridge() override { return shared_from_this(); }
    // The calls recorded since the last take, oldest first.
    std::vector<std::string> takeCalls() override;
    // Delivers the results of the Twitter posts made since the last delivery
    // to the game's receiver. A post made while they are delivered is
    // delivered next time.
    void deliverPending() override;
    bool hasPending() const { return !pendingTwitterResults_.empty(); }

    // Where share texts go (SDL_SetClipboardText in a window); none headless.
    void setClipboardHook(ClipboardHook hook) { clipboard_ = std::move(hook); }
    void setTapJoyStatus(int status) { tapJoyStatus_ = status; }
    void setTapToReview(bool tapped) { tapToReview_ = tapped; }
    // The result reported for the next Twitter posts (true at first).
    void setTwitterPostResult(bool posted) { twitterPostResult_ = posted; }

    const NotificationSchedule& notifications() const { return notifications_; }

    // One recorded line: the method name, then each argument after one space;
    // texts in double quotes with `"` and `\` escaped and newlines as \n, ints
    // in decimal, booleans as true / false.
    static std::string formatCall(const std::string& methodName, std::span<const engine::BridgeValue> args);

  protected:
    engine::BridgeValue invokeStaticMethod(const MethodInfo& info,
                                           std::span<const engine::BridgeValue> args) override;

  private:
    void registerMethods();
    void copyToClipboard(std::string_view text);

    std::vector<std::string> calls_;
    std::vector<bool> pendingTwitterResults_;
    ClipboardHook clipboard_;
    NotificationSchedule notifications_;
    int tapJoyStatus_ = 0;
    bool tapToReview_ = false;
    bool twitterPostResult_ = true;
};
