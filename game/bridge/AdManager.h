#pragma once

// Banners, ad walls and the video offer, shown by the host. Every operation
// looks up its host method and does nothing when the host has none. Main
// thread only.
class AdManager {
  public:
    // Passed to the host as an int; the host decides where each banner goes.
    enum AdPosition {
        kAdPosition0 = 0,
        kAdPosition1 = 1,
    };

    static AdManager* getInstance();

    void showAd(AdPosition position);
    void hideAd(AdPosition position);
    void showSelfAd();
    void showAppliPromotion();
    void showAdcrops();
    void showTapJoy();
    // The host's state of the video offer (the game acts on 2 and 4); 0 when
    // the host has no answer.
    int getTapJoySt();
    // Tells the host its state was consumed.
    void setTapJoySt();
    void showCrossRoadIcon();
    void hideCrossRoadIcon();
    void showAidImage();
    // Hands the game screen's Back key to the host's exit view.
    void exitAidView();

  private:
    AdManager() = default;
};
