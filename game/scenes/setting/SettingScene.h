#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "game/model/UserDefalutUtil.h"

namespace engine {
class Menu;
class Ref;
class Scene;
}  // namespace engine

// The settings screen ("そのた画面"): four on/off rows (music, sound effects,
// the hunger notification, the mini-game notification), the replays of the
// opening and the tutorial, and Back into a new game screen. It keeps the
// mini-game lock counting down while it is open.
//
// A row is one menu of a text and two toggles, ON and OFF, that always show
// the same index: 0 for on (ON lit), 1 for off (OFF lit). Either button flips
// the setting; the stored value is 1 for on, 0 for off. Music and effects
// react at once; the notification switches are read when the application
// next goes to the background.
class SettingScene : public engine::Layer {
  public:
    static constexpr const char* kScreenName = "そのた画面";

    // Background (layer), board (background), the rows and the title buttons
    // (board), the game-available notice (layer) with its panel and button.
    static constexpr int kBackgroundTag = 0;
    static constexpr int kBoardTag = 1;
    static constexpr int kBgmRowTag = 8;
    static constexpr int kSoundRowTag = 15;
    static constexpr int kSatietyRowTag = 24;
    static constexpr int kGameRowTag = 31;
    static constexpr int kOpeningMenuTag = 16;
    static constexpr int kHowToPlayMenuTag = 17;
    static constexpr int kNoticeTag = 900;
    static constexpr int kNoticePanelTag = 400;
    static constexpr int kNoticeButtonTag = 401;

    // Toggle index of a switched-on and a switched-off row.
    static constexpr unsigned kOnIndex = 0;
    static constexpr unsigned kOffIndex = 1;

    static constexpr float kBackSeconds = 1.0f;

    // One switch row: its menu and toggles, their sub-item tags, and the
    // analytics label of a press.
    struct SwitchRow {
        const char* text;
        int menuTag;
        int onTag;
        int onItemTags[2];
        int offTag;
        int offItemTags[2];
        float spacing;
        const char* analyticsLabel;
        int (UserDefalutUtil::*load)();
        void (UserDefalutUtil::*save)(int);
        void (SettingScene::*action)(engine::Ref*);
    };
    static const SwitchRow kBgmRow;
    static const SwitchRow kSoundRow;
    static const SwitchRow kSatietyRow;
    static const SwitchRow kGameRow;

    // A new scene holding a new settings layer.
    static engine::Scene* createSttingScene();
    static SettingScene* create();

    bool init() override;
    const char* typeName() const override { return "SettingScene"; }
    void onEnter() override;

    // Builds the whole screen.
    void crateSettingBgmWithSoundToTitle();

    // The four switch actions; the sender is the pressed toggle, already on
    // its new index.
    void doChangeIsBgm_toggle(engine::Ref* sender);
    void doChangeIsSound_toggle(engine::Ref* sender);
    void doChangeIsSatietyNotification_toggle(engine::Ref* sender);
    void doChangeIsGameNotification_toggle(engine::Ref* sender);

    // "はじまり" and "あそびかた": the title's opening or tutorial over this
    // screen, whose rows and title buttons stop reacting.
    void showFirstView(engine::Ref* sender);
    void showHowToPlay(engine::Ref* sender);

    // Back: a new game screen through a 1.0 s cross-fade.
    void closeToMiniGameScene();

    // The mini-game lock countdown, every second while the lock runs.
    void updateMiniGameLimitSettingScene(float dt);
    // The game-available notice and its OK.
    void testImageSettingScene();
    void removeTestImageSettingScene();

    int getLockSecondsLeft() const { return lockSecondsLeft; }
    // The row menu with that tag on the board, or null.
    engine::Menu* getRowMenu(int menuTag) const;

  private:
    // The heading menu: the marker and the text, side by side.
    engine::Menu* addHeading(engine::Node* board, const char* text, float x, float y);
    // The row's menu on the board, its toggles showing the stored `value`.
    engine::Menu* addSwitchRow(engine::Node* board, const SwitchRow& row, float x, float y);
    // A title-replay button alone in its menu.
    void addReplayButton(engine::Node* board, int menuTag, float x, float y,
                         void (SettingScene::*action)(engine::Ref*));
    // The shared body of the four switch actions: analytics, the button
    // sound, `beforeStore` with the pressed toggle's new index, the other
    // toggle brought to that index, its old index stored, then `afterStore`
    // with the new index.
    void flipSwitch(engine::Ref* sender, const SwitchRow& row,
                    const std::function<void(unsigned)>& beforeStore,
                    const std::function<void(unsigned)>& afterStore);
    void replayTitle(bool opening, const char* analyticsLabel);

    int lockSecondsLeft = 0;
};
