#pragma once

#include <ctime>
#include <memory>
#include <span>
#include <string>

#include "host/common/NotificationSchedule.h"
#include "host/common/RecordingHost.h"

// The host class's static methods in a web page. It answers every method as
// the recording host does (as the desktop's does), keeps the same recorded lines for the runner's
// `host` command, and adds the page's side:
//
// - A share text goes to the Web Share API (navigator.share), or where the
//   browser has none to the network's own share page in a new window, or
//   where no window opens to the clipboard with a short notice; either way
//   the post is reported done, as the desktop host reports it.
// - The game screen's Back key (exitAidView) has the page ask whether to
//   leave. The promotion and video buttons get a short notice that this
//   page has nothing of the kind to show.
// - Ads, promotions, analytics and the review prompt print their recorded
//   line to the browser's console.
// - Local notifications: the first one scheduled (the first trip to the
//   background) asks the browser for permission; while the page lives, a
//   notification whose time has come is shown with the Notifications API.
//   The schedule lives in the save folder as on the desktop, and so does
//   the list of those already shown (shown/notifications.tsv), so a reload
//   never shows one twice.
//
// Build it with std::make_shared. Main thread only.
class WebHost : public RecordingHost {
  public:
    explicit WebHost(const std::string& saveDirectory);

    // The recording host's deliveries, then the notifications that have come due.
    void deliverPending() override;

    // The folder (inside the save folder) of the notifications already shown.
    static constexpr const char* kShownFolder = "shown";

  protected:
    engine::BridgeValue invokeStaticMethod(const MethodInfo& info,
                                           std::span<const engine::BridgeValue> args) override;

  private:
    void showDue();

    NotificationSchedule shown_;
    std::time_t lastCheck_ = 0;
    bool permissionAsked_ = false;
};
