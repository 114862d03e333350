#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The collection book: the twenty forms of the lineage as a grid of icons.
// A form one of the dogs has reached shows its icon and opens into a detail
// panel with its number and name, a text about it and its two-frame dog; a
// form not reached shows the empty icon and does not answer. Back returns to a
// new game screen. While the mini game is locked the book keeps counting the
// lock down and opens it at 0.
//
// Children of the layer: background, the five rows of the grid (entry n is the
// button tagged 10 + n), the back menu; while a detail shows, the dimming layer
// (tag 0), the panel (tag 9: dog 4, close menu 5, text 7) and the blocker (111);
// the game-available notice (900).
class ZukanScene : public engine::Layer {
  public:
    static constexpr int kEntries = 20;
    static constexpr int kEntriesPerRow = 4;
    // Entry n is the button tagged kEntryTagBase + n; the tag is also the
    // content key of its title, text and dog.
    static constexpr int kEntryTagBase = 10;
    static constexpr int kEmptyIconKey = 21;

    static constexpr int kTagDimLayer = 0;
    static constexpr int kTagPanel = 9;
    static constexpr int kTagPanelDog = 4;
    static constexpr int kTagPanelClose = 5;
    static constexpr int kTagPanelText = 7;
    static constexpr int kTagNoTouch = 111;
    static constexpr int kTagGameNotice = 900;
    static constexpr int kTagGameNoticePanel = 400;
    static constexpr int kTagGameNoticeOk = 401;
    static constexpr int kZDimLayer = 1;
    static constexpr int kZPanel = 2;
    static constexpr int kZPanelDog = 3;
    static constexpr int kZPanelText = 4;
    static constexpr int kZGameNotice = 10;
    static constexpr int kCloseMenuPriority = -130;

    // A new scene holding a new collection-book layer.
    static engine::Scene* createZukanScene();
    static ZukanScene* create();

    bool init() override;
    const char* typeName() const override { return "ZukanScene"; }
    void onEnter() override;

    // Background, title, grid and back button.
    void setZukanObject();
    void setZukan();
    // Opens the detail panel of the pressed entry.
    void openIsZukanView(engine::Ref* sender);
    // The panel's close button; closeCallFunc finishes the close.
    void closeZukanSprite(engine::Ref* sender);
    void closeCallFunc();
    // The end of the panel's opening; nothing to do.
    void openZukanCallFunc();
    // Back: to a new game screen through a 1.0 s cross-fade.
    void backToGameScene(engine::Ref* sender);

    // One step of the mini-game lock countdown (every 1.0 s while locked).
    void updateMiniGameLimitZukanScene(float dt);
    // The game-available notice and its OK button.
    void testImageZukanScene();
    void removeTestImageZukanScene();

    void addNotouchLayer();
    void removeNoTouchLayer();

    // ---- Read access for tests ----------------------------------------------
    // Whether entry n (1 ... 20) was reached; entry 1 always was.
    bool isUnlocked(int entry) const;
    int getLockSecondsLeft() const { return lockSecondsLeft_; }

  private:
    // Indices 2 ... 20 are entries 2 ... 20; 0 and 1 are unused.
    std::array<bool, kEntries + 1> unlocked_{};
    int lockSecondsLeft_ = 0;
};
