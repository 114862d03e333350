#pragma once

#include <string>

#include "engine/input/GestureLayer.h"

namespace engine {
class Menu;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

// The picture book of the opening story (three pages) and the tutorial (six
// pages), turned by the previous and next buttons or by a horizontal swipe.
//
// Three modes. First start (the stored story flag is set when the layer is
// built): opening 1-3 then tutorial 1-6, with a skip button into the game; the
// flag is cleared as the layer enters the stage. Opening only and tutorial
// only: the settings screen sets `showOpening` before adding the layer, and a
// back button returns to a new settings screen.
//
// A page turn slides the current page out (1.0 s, ease back in) and the next
// one in (1.0 s, ease bounce in); both menus and the layer's touches are off
// until the new page has arrived, so presses and swipes during a turn are lost.
class TitleScene : public engine::GestureLayer {
  public:
    // Children of the layer.
    static constexpr int kBackgroundTag = 0;
    static constexpr int kPageTag = 1;
    static constexpr int kSkipMenuTag = 6;
    static constexpr int kNextMenuTag = 8;
    static constexpr int kPreviousMenuTag = 9;
    // The items of the next and previous menus; also the direction numbers
    // the swipe handler passes ("RIGHT" 4, "LEFT" 5).
    static constexpr int kNextItemTag = 4;
    static constexpr int kPreviousItemTag = 5;
    // The back menu, a child of the background.
    static constexpr int kBackMenuTag = 7;

    static constexpr int kZBackground = 0;
    static constexpr int kZPage = 2;
    static constexpr int kZArrows = 5;
    static constexpr int kZSkip = 0;

    static constexpr int kOpeningPages = 3;
    static constexpr int kTutorialPages = 6;
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr float kPageFadeSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 0.5f;

    static TitleScene* create();
    // A new scene holding a new title layer as its only child: what the
    // application runs at first start and the game screen after a game ends.
    static engine::Scene* createScene();
    // The image of opening page `page` or tutorial page `page`.
    static std::string pageImageName(int page, bool opening);

    // Asks the host for both banners, every time a title is made.
    TitleScene();
    bool init() override;
    const char* typeName() const override { return "TitleScene"; }
    void onEnter() override;

    // Direction Right (the finger moved right) turns back when the previous
    // button shows; Left turns on when the next button shows.
    void didSwipe(engine::SwipeDirection direction, float distanceX, float distanceY) override;

    // Opening-only or tutorial-only set-up, by `showOpening`.
    virtual void initWithOtherShowOpeningOrShowTutorial();

    // A new sprite of the page; with `withBack` in the opening-only and
    // tutorial-only modes the background also gets its back menu (once).
    engine::Sprite* getNowSprites(bool withBack, int page, bool opening);
    // One page turn. The buttons pass themselves (tag 4 next, 5 previous); the
    // swipe handler passes no sender with "RIGHT"/4 or "LEFT"/5.
    void doOpeningViewNextOrPrev(engine::Ref* sender, const std::string& directionName, int directionNumber);
    // End of a turn: menus and touches on again.
    void newCallToFunc();
    // Removes the page that slid out.
    void callToFunc(engine::Node* page);
    // Skip: into a new game scene.
    void pushGameScene(engine::Ref* sender);
    // Back: into a new settings scene.
    void pushIsSettingScene();

    // Set by the settings screen before the layer enters the stage: true for
    // the opening only, false for the tutorial only.
    bool showOpening = false;

    int getOpeningPage() const { return openingPage_; }
    int getTutorialPage() const { return tutorialPage_; }
    bool isStoryMode() const { return isStory_; }
    bool isOpeningOnly() const { return openingOnly_; }
    bool isTutorialOnly() const { return tutorialOnly_; }

  private:
    // Where the counters stand, as a page of the list: the tutorial once
    // tutorialPage_ is 1 or more, the opening otherwise.
    bool onTutorialPage() const { return tutorialPage_ > 0; }
    bool isFirstPage() const;
    bool isLastPage() const;
    // Moves the counters one page on or back.
    void stepForward();
    void stepBackward();
    // The page the counters stand on, made with the mode's back-button rule.
    engine::Sprite* currentPageSprite();
    void updateArrows();
    void setMenusEnabled(bool enabled);
    // Puts the first page at the centre, fading in.
    void showFirstPage(engine::Sprite* page);
    engine::Menu* addArrowMenu(const char* image, int itemTag, int menuTag);

    int openingPage_ = 1;
    int tutorialPage_ = 0;
    bool isStory_ = false;
    bool openingOnly_ = false;
    bool tutorialOnly_ = false;
};
