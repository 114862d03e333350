#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/scenes/game/ActionChangeDelegate.h"
#include "game/scenes/game/ActionFoodDelegate.h"
#include "game/scenes/game/DogPlayer2Delegate.h"
#include "game/scenes/game/DogPlayer3Delegate.h"
#include "game/scenes/game/DogPlayerDelegate.h"

class ActionChangeLayer;
class ActionFoodMenu;
class ExProgressLayer;

// The main screen: the dog of the slot on show walking on its back screen,
// the bars above it and the action menu and food tray below. It builds and
// owns its children, answers their delegate calls, runs the screen's timers,
// switches between the owned dogs and opens the other screens.
//
// Sources by topic: GameScene.cpp (composition, back screens, scene changes),
// GameSceneFeeding.cpp (throw, fetch, meal booking), GameSceneEvolution.cpp
// (evolution show, bonus dialog, final choice), GameSceneTimers.cpp (notice
// dialogs, mini-game and share timers, foreground refresh, rewards).
class GameScene : public engine::Layer,
                  public ActionChangeDelegate,
                  public DogPlayerDelegate,
                  public ActionFoodDelegate,
                  public DogPlayer2Delegate,
                  public DogPlayer3Delegate {
  public:
    // Child tags of the screen.
    static constexpr int kTagScene = 255;
    static constexpr int kTagProgressLayer = 2;
    static constexpr int kTagActionLayer = 3;
    static constexpr int kTagBackScreen = 4;
    static constexpr int kTagDog1 = 10;
    static constexpr int kTagDog2 = 20;
    static constexpr int kTagDog3 = 30;
    static constexpr int kTagNoTouch = 111;
    static constexpr int kTagEvolutionPicture = 200;
    static constexpr int kTagEvolutionClose = 201;
    static constexpr int kTagFinalLayer = 100;
    static constexpr int kTagFinalPanel = 300;
    static constexpr int kTagFinalYes = 301;
    static constexpr int kTagFinalNo = 302;
    static constexpr int kTagEvolutionBonusLayer = 930;
    static constexpr int kTagEvolutionBonusPanel = 510;
    static constexpr int kTagReviewLayer = 940;
    static constexpr int kTagReviewPanel = 520;
    static constexpr int kTagBatchNode = 777;
    static constexpr int kTagModalLayer = 222;
    // z-orders of the screen's children.
    static constexpr int kZBackScreen = 1;
    static constexpr int kZEffect = 2;
    static constexpr int kZFood = 4;
    static constexpr int kZDog = 5;
    static constexpr int kZProgressLayer = 6;
    static constexpr int kZActionLayer = 7;
    static constexpr int kZNoTouch = 8;
    static constexpr int kZDialog = 10;

    // True for the codes that name a food on this screen (6-9, 11-13).
    static bool isFoodCode(int tag);
    // The frame of a food code, "" for any other number.
    static std::string foodFrameForCode(int foodCode);

    static GameScene* create();
    // A new scene holding a new game screen (tag 255) as its only child.
    static engine::Scene* createScene();
    // A process-wide instance, constructed but never initialised or shown.
    static GameScene* sharedGameScene();

    bool init() override;
    const char* typeName() const override { return "GameScene"; }
    void onEnter() override;
    // Drops an older game screen left beneath on the scene stack.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void update(float dt) override;

    // ---- Delegate operations and the screen's own virtual operations --------
    void giveFoodRandAnimation(int foodCode) override;
    void doSceneChange(int index) override;
    void presentGimTicketUpdateProgress() override;
    void doChangeIsScreenDogrun(int direction) override;
    void doKestranoBannerWithMovieForUpdateProgress() override;
    void eatAnimationFinishCallBack(ActionFoodMenu* food) override;
    void didFinishFoodAnimationCall() override;
    void eatAnimationFinishCallBack2(ActionFoodMenu* food) override;
    void eatAnimationFinishCallBack3(ActionFoodMenu* food) override;
    virtual void reviewPostCallback(bool posted);

    // ---- Composition --------------------------------------------------------
    void setTextureBacthNode();
    void createBackScreenArray();
    void defalutBackScreen(int slot);
    void setExProgressWithTitles();
    void setMenuButtons();
    void setDogSprite();
    void setDog2Sprite();
    void setDog3Sprite();
    engine::Node* getDogSprite() const;
    engine::Node* getDog2Sprite() const;
    engine::Node* getDog3Sprite() const;
    void addNotouchLayer();
    void removeNoTouchLayer();
    engine::Node* getFood() const;
    engine::Node* getFoodArray() const;
    // A new, unattached bar layer (not the child with tag 2).
    ExProgressLayer* getExProgressLayer();
    engine::Node* getBatchNode() const;
    void dismissRefarenceModalLayer();
    void spriteMoveFinished(engine::Node* oldBackScreen);
    void gameEndForTitleScene();

    // ---- Feeding ------------------------------------------------------------
    void doCountsFoodToGetFirstParameter(int slot, int foodCode);
    void playerFunc();
    void foodCallFunc(engine::Node* food);

    // ---- Evolution ----------------------------------------------------------
    void doChangeEvolutionToDogPlayer();
    void showEvolutionDogImage(std::map<int, std::string> frames, int level, int slot);
    void removeShowEvolutionDogImage();
    void removeFromShowEvolImage(engine::Ref* sender);
    void removeShow();
    void showEvolutionBonusDialog();
    void closeEvolutionBonusDialog();
    void removeEvolutionLayer();
    void showLastEvolutionSelectImage();
    void doLastSelect(engine::Ref* sender);

    // ---- Notice dialogs, timers, foreground, rewards ------------------------
    // The dialog operations and the two delayed refreshes take the scheduler's
    // argument, so they can be scheduled once as they stand; it is not used.
    void showDialogOder(int dialogCode);
    void removeTestImage(engine::Ref* sender);
    void testImage(float dt = 0);
    void showLoginBonusDiarog(float dt = 0);
    void showSNS_didFinishDialog_line(float dt = 0);
    void showSNS_didFinishDialog_twitter(float dt = 0);
    void showSNS_didFinishDialog_facebook(float dt = 0);
    void checkToGameTime();
    void updateSnsTimer();
    void updateEpProgressBarForground(int slot);
    void foregroundAndroidDelay(float dt = 0);
    void doSNS_postedStartTimer(int slot, int shareKind);
    void isGameCountUp(bool flag);
    void updateMiniGameCountUpTimer(float dt);
    void updateMiniGameLimit(float dt);
    void updateSNS_lineTime(float dt);
    void updateSNS_twitterTime(float dt);
    void updateSNS_facebookTime(float dt);
    void showReviewBonusDialog(float dt = 0);
    void closeReviewBonusDialog();
    void removeReviewDiarog();

    // ---- Read access for the owner's checks and tests -----------------------
    ExProgressLayer* getProgressLayer() const { return progressLayer_; }
    ActionChangeLayer* getActionLayer() const { return actionLayer_; }
    engine::Sprite* getCurrentBackScreen() const { return currentBackScreen_.get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getBackScreenArray() const { return backScreenArray_; }
    int getSelectedSlot() const { return selectedSlot_; }
    int getLastFoodCode() const { return lastFoodCode_; }
    bool isEvolvedInThisScreen() const { return evolvedInThisScreen_; }
    int getAdRewardStatus() const { return adRewardStatus_; }
    int getMiniGameLimitSeconds() const { return miniGameLimitSeconds_; }
    int getRegainSeconds() const { return regainSeconds_; }
    int getLineSeconds() const { return lineSeconds_; }
    int getTwitterSeconds() const { return twitterSeconds_; }
    int getFacebookSeconds() const { return facebookSeconds_; }
    bool getReviewFlag() const { return reviewFlag_; }
    // True while the fetch tick is scheduled.
    bool isFetchTickScheduled() const;

    // The slot the arrows lead to from `slot` (0 previous, 1 next; other
    // directions stay) given which extra dogs are owned. Owning only the third
    // dog toggles between slots 0 and 2.
    static int nextSlot(int slot, int direction, bool second, bool third);

    GameScene();
    ~GameScene() override;

  private:
    // Slot 0, or an extra dog the shop has granted.
    static bool ownsSlot(int slot);
    // The level of a slot as stored; 0 for a number that is no slot.
    static int levelOfSlot(int slot);
    // The title scene a level-8 restart opens.
    static engine::Scene* makeTitleScene();
    template <class Actor, class Delegate>
    void addDog(Actor* dog, Delegate* delegate, int tag);
    // A child of the screen carries a food code as its tag.
    bool hasFoodOnScreen() const;
    // (Re)schedules the fetch tick every 1.0 s, or stops it.
    void scheduleFetchTick();
    void unscheduleFetchTick();
    // Re-enables both arrows of the action layer's share and arrow menu.
    void enableArrows();
    // Places the dog actor of a slot (0, 1, 2) and returns it.
    void placeDogForSlot(int slot);
    // The back-screen list entry of a slot.
    engine::Sprite* backScreenForSlot(int slot) const;
    // Books a meal for a slot: the three eat-finished operations.
    void bookMeal(int slot, ActionFoodMenu* food);
    // The dog actor of the selected slot, or null.
    engine::Node* dogOnShow() const;
    // An image button (normal and selected image the same) with `tag` that
    // calls `handler` on this screen without holding the screen.
    engine::MenuItemImage* button(const std::string& image, int tag,
                                  void (GameScene::*handler)(engine::Ref*));
    // Adds a black flash layer with z-order 2 that fades to 128 and out over `seconds`.
    void addFlashLayer(float seconds);
    // Sets the working copies of parameters A and B of a slot.
    void setWorkingParameters(int slot, int a, int b);
    // Runs the walk step of the dog on show.
    void walkDogOnShow();
    // The bar layer's ticket label (tag 2, child 10) becomes " %d 枚" with the stored count.
    void refreshTicketLabel();
    // A bonus panel: grey layer (z 10, `layerTag`) fading to 128, the panel
    // (`panelTag`) at scale 0 at the centre with `text` at (x - 90, y - 330)
    // and below it the ticket picture and `ticketText` spaced by `padding`;
    // it pops in, waits 2.0 s and calls `close`. Also refreshes the ticket label.
    engine::Sprite* showBonusPanel(int layerTag, int panelTag, const std::string& text,
                                   const std::string& ticketText, float padding, void (GameScene::*close)());
    // Shrinks the panel of a bonus dialog away, then calls `done`.
    void closeBonusPanel(int layerTag, int panelTag, void (GameScene::*done)());
    // Adds to `panel`, at (text x, text y - 50), a row of the ticket picture
    // and `ticketText` spaced by `padding`.
    void addTicketRow(engine::Node* panel, const engine::Vec2& textPosition, const std::string& ticketText,
                      float padding);
    // Builds notice dialog `dialogCode` (1 to 5) on the screen with its
    // tags and `text`; its OK button calls removeTestImage. Returns the panel.
    engine::Sprite* showNotice(int dialogCode, const std::string& text);
    // The notice of a share kind that may post again (codes 3 to 5).
    void showShareAllowedAgain(int shareKind);
    // Refreshes both bars of the bar layer for `slot`.
    void refreshBars(int slot);
    // Every mini-game play is back: the regain timer stops, 10 plays, the
    // mini game open, no regain seconds; `clearBackgroundFlag` also clears
    // the stored flag of plays regained while away.
    void restoreAllPlays(bool clearBackgroundFlag);
    // The cool-down timer and its seconds of a share kind (5, 6, 7).
    using ShareTick = void (GameScene::*)(float);
    static ShareTick shareTick(int shareKind);
    int* shareSeconds(int shareKind);
    // One second of a share kind's cool-down.
    void tickShareTimer(int shareKind);

    ExProgressLayer* progressLayer_ = nullptr;
    ActionChangeLayer* actionLayer_ = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> backScreenArray_;
    engine::RefPtr<engine::Sprite> currentBackScreen_;
    int selectedSlot_ = 0;
    int lastFoodCode_ = 0;
    int paramA1_ = 0;
    int paramB1_ = 0;
    int paramA2_ = 0;
    int paramB2_ = 0;
    int paramA3_ = 0;
    int paramB3_ = 0;
    bool evolvedInThisScreen_ = false;
    int adRewardStatus_ = 0;
    int miniGameLimitSeconds_ = 0;
    int lineSeconds_ = 0;
    int twitterSeconds_ = 0;
    int facebookSeconds_ = 0;
    int miniGameDialogCode_ = 0;
    int loginBonusDialogCode_ = 0;
    int lineDialogCode_ = 0;
    int twitterDialogCode_ = 0;
    int facebookDialogCode_ = 0;
    int regainSeconds_ = 0;
    // Set while checkToGameTime hands a store review over to its dialog.
    bool reviewFlag_ = false;
    // What reviewPostCallback was last told; nothing reads it.
    bool reviewPosted_ = false;
};
