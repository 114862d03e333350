#pragma once

#include <array>

#include "game/bridge/HostMethod.h"

// The static methods of the host class (HostClass::kPath) the game calls,
// each under its name and descriptor: the wrappers (AdManager, SNSManager,
// ...) call them, and a host that answers them in C++ registers them, from
// this one table.
class HostMethods {
  public:
    // Sharing.
    static constexpr HostMethod kSendTwitter{"sendTwitter", "(Ljava/lang/String;)V"};
    static constexpr HostMethod kSendFacebook{"sendFacebook", "(Ljava/lang/String;)V"};
    static constexpr HostMethod kSendLine{"sendLine", "(Ljava/lang/String;)V"};
    // Returns a boolean (Z), so SNSManager reads it through callBoolean, where a host without the
    // method gives the same false as a host that answers no.
    static constexpr HostMethod kIsCheckOnlineOrOffline{"isCheckOnlineOrOffline", "()Z"};

    // Ads.
    static constexpr HostMethod kShowAd{"showAd", "(I)V"};
    // Takes one int like kShowAd, so an empty argument list does not fit it.
    static constexpr HostMethod kHideAd{"hideAd", "(I)V"};
    static constexpr HostMethod kShowSelfAd{"showSelfAd", "()V"};
    static constexpr HostMethod kShowAppliPromotion{"showAppliPromotion", "()V"};
    static constexpr HostMethod kShowAdcrops{"showAdcrops", "()V"};
    static constexpr HostMethod kShowTapJoy{"showTapJoy", "()V"};
    // The one entry that returns an int; through callInt a 0 can also mean that the host lacks the
    // method.
    static constexpr HostMethod kGetTapJoySt{"getTapJoySt", "()I"};
    // Nothing stands between the parentheses, so no value is handed over in spite of the name.
    static constexpr HostMethod kSetTapJoySt{"setTapJoySt", "()V"};
    static constexpr HostMethod kShowCrossRoadIcon{"showCrossRoadIcon", "()V"};
    static constexpr HostMethod kHideCrossRoadIcon{"hideCrossRoadIcon", "()V"};
    static constexpr HostMethod kShowAidImage{"showAidImage", "()V"};
    static constexpr HostMethod kExitAidView{"exitAidView", "()V"};

    // Local notifications.
    static constexpr HostMethod kShowLocalNotification{"showLocalNotification", "(Ljava/lang/String;II)V"};
    // The int is the notification's id, which kShowLocalNotification takes as the last of its
    // three arguments.
    static constexpr HostMethod kCancelLocalNotification{"cancelLocalNotification", "(I)V"};

    // Analytics.
    static constexpr HostMethod kSendAppView{"sendAppView", "(Ljava/lang/String;)V"};
    // Two texts with no separator beyond the semicolon that ends each type; swapped arguments
    // would still fit the descriptor.
    static constexpr HostMethod kSendEvent{"sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V"};

    // Store review.
    static constexpr HostMethod kShowReview{"showReview", "()V"};
    static constexpr HostMethod kIsTapToReview{"isTapToReview", "()Z"};
    // Every one of them, in the order above.
    static constexpr std::array<HostMethod, 22> kAll = {kSendTwitter,
                                                        kSendFacebook,
                                                        kSendLine,
                                                        kIsCheckOnlineOrOffline,
                                                        kShowAd,
                                                        kHideAd,
                                                        kShowSelfAd,
                                                        kShowAppliPromotion,
                                                        kShowAdcrops,
                                                        kShowTapJoy,
                                                        kGetTapJoySt,
                                                        kSetTapJoySt,
                                                        kShowCrossRoadIcon,
                                                        kHideCrossRoadIcon,
                                                        kShowAidImage,
                                                        kExitAidView,
                                                        kShowLocalNotification,
                                                        kCancelLocalNotification,
                                                        kSendAppView,
                                                        kSendEvent,
                                                        kShowReview,
                                                        kIsTapToReview};

    HostMethods() = delete;
};
