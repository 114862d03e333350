#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TableView.h"
#include "engine/scene/TableViewDataSource.h"
#include "engine/scene/TableViewDelegate.h"
#include "engine/ui/MenuItemImage.h"

class ActionChangeDelegate;

// The layer over the game screen that carries the action menu (the bottom
// strip, the share and arrow menu, the promotion menu) and the food tray, a
// scrolling list of owned food. It changes nothing itself beyond the owned
// counts: every request goes to its ActionChangeDelegate, the game screen.
//
// Sources by topic: ActionChangeLayer.cpp (skeleton, bottom strip, food tray,
// full-satiety notice, gold gym ticket dialog) and ActionChangeLayerMenu.cpp
// (share and arrow menu, promotion menu, share posts, the two wait notices,
// the video-offer poll).
class ActionChangeLayer : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
  public:
    // Child tags on the layer.
    static constexpr int kTagTable = 16;
    static constexpr int kTagBottomMenu = 5;
    static constexpr int kTagShareMenu = 3;
    static constexpr int kTagPromotionMenu = 11;
    static constexpr int kTagNoTouch = 111;
    static constexpr int kTagSwipeHint = 1;
    static constexpr int kTagGimDimming = 222;
    static constexpr int kTagGimPanel = 100;
    static constexpr int kTagGimUse = 101;
    static constexpr int kTagGimNoUse = 102;
    static constexpr int kTagSatietyLayer = 1000;
    static constexpr int kTagSatietyPanel = 600;
    static constexpr int kTagSatietyButton = 601;
    static constexpr int kTagNoticeLayer = 100;  // the two wait notices of the action menu
    // Items of the bottom strip (menu tag 5).
    static constexpr int kItemFood = 0;
    static constexpr int kItemGame = 1;
    static constexpr int kItemShop = 2;
    static constexpr int kItemZukan = 3;
    static constexpr int kItemSetting = 4;
    // Items of the share and arrow menu (menu tag 3).
    static constexpr int kItemLeftArrow = 0;
    static constexpr int kItemRightArrow = 1;
    static constexpr int kItemCenterPlate = 2;
    static constexpr int kItemLine = 5;
    static constexpr int kItemTwitter = 6;
    static constexpr int kItemFacebook = 7;
    static constexpr int kItemSecondOffer = 8;
    static constexpr int kItemVideoOffer = 12;
    // Items of the promotion menu (menu tag 11).
    static constexpr int kItemMaker = 9;
    static constexpr int kItemRecommend = 10;

    // One row of the tray. The sprite is never shown; it measures the cell.
    struct FoodEntry {
        engine::RefPtr<engine::Sprite> sprite;
        int count = 0;
        std::string file;
    };

    static ActionChangeLayer* create();
    // The receiver of the host's post results: constructed on first call, never
    // initialised or shown.
    static ActionChangeLayer* sharedActionChangeLayer();

    ActionChangeLayer();
    ~ActionChangeLayer() override;

    bool init() override;
    const char* typeName() const override { return "ActionChangeLayer"; }
    void onEnter() override;

    void setDelegate(ActionChangeDelegate* delegate) { delegate_ = delegate; }
    ActionChangeDelegate* getDelegate() const { return delegate_; }

    // ---- Table view data source and delegate --------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::TableView* table) override;
    void scrollViewDidZoom(engine::TableView* table) override;
    // The result of an asynchronous share post.
    virtual void snsPostCallback(bool posted, int shareKind);

    // ---- Action menu --------------------------------------------------------
    void createActionLayerMenu(bool miniGameOpen);
    void createBackScreenChangeButtonWithSocialButton(std::map<int, bool> ownedDogs);
    void doChangeSceneWithAction(engine::Ref* sender);
    void respondsToBackScreenSelector(engine::Ref* sender);
    void callToSocialNativeClass(engine::Ref* sender);
    void doSnsContributionToUpdateProgress(int shareKind);
    void showSNS_elapsedTimeDialog(int shareKind);
    void removeSNS_timeDialog(engine::Ref* sender);
    void testImageAC();
    // Takes the blocker and every notice under it away. Called by the
    // application on going to the background and as an OK handler.
    void removeDiarog(engine::Ref* sender = nullptr);
    void miniGameNotification();
    void callToKestranoBannerWithMovie(engine::Ref* sender);
    void getTapJoySt(float dt);
    // Tints the share button of a kind (5, 6, 7) in the share and arrow menu,
    // when the menu holds it: white while posting is open, grey while its
    // cool-down runs.
    void setShareButtonColor(int shareKind, const engine::Color3B& colour);
    // The share-wait text of a kind for `seconds` left: whole minutes, and 1
    // when that is 0 or less. "" for a number that is no share kind.
    static std::string shareWaitText(int shareKind, int seconds);
    // The mini-game-wait text for `seconds` left, in the same minutes.
    static std::string miniGameWaitText(int seconds);

    // ---- Food tray ----------------------------------------------------------
    void createFoodItemArray(int unused);
    void createTableView();
    void openFoodItems(engine::Ref* sender);
    void takeFood(int foodCode);
    void showSatietyDiarog();
    void removeSatietyDiarog(engine::Ref* sender);
    void createGimTicketInnerView();
    void useGimTicketOrUnusedSelection(engine::Ref* sender);
    void addNotouchLayer();
    void removeNoTouchLayer();

    // ---- Read access for the owner's checks and tests -----------------------
    const std::vector<FoodEntry>& getEntries() const { return entries_; }
    int getEntryCount() const { return entryCount_; }
    bool isExtraPresent() const { return extraPresent_; }
    engine::TableView* getTable() const { return table_; }
    const engine::Vec2& getSavedOffset() const { return savedOffset_; }

  private:
    // An image button (normal and selected image the same) with `tag` that
    // calls `handler` on this layer without holding the layer.
    engine::MenuItemImage* button(const std::string& image, int tag,
                                  void (ActionChangeLayer::*handler)(engine::Ref*));
    // The owned count cached for a row's frame ("food0.png" ... "food7.png").
    int* cachedCountForFrame(const std::string& frame);
    FoodEntry makeEntry(const std::string& frame, int count) const;
    // The content size of the first entry's image, which every row shares.
    engine::Size imageSize() const;
    // The tray's view size from the entries.
    engine::Size tableSize() const;
    // The provisional satiety of the slot on show; -1 for a stored back screen
    // that names no slot, which is never full and has nothing to empty.
    int activeProvisionalSatiety() const;
    // The counts map the store takes for the extra foods: {0: 0, 1..4: kinds 16..19}.
    std::map<int, int> extraCountsMap() const;
    // Replaces the entry with `frame` by one with the new count.
    void replaceEntry(const std::string& frame, int count);
    // Reloads the table and puts its scroll offset back.
    void reloadKeepingOffset(engine::TableView* table);
    // A notice of the layer on the blocker the caller has just added: grey
    // layer with `layerZOrder` and `layerTag`, panel and OK button tags, the
    // text at `textSize`; the OK button calls `onOk`.
    void showBlockerNotice(int layerZOrder, int layerTag, int panelTag, int buttonTag,
                           const std::string& text, float textSize,
                           void (ActionChangeLayer::*onOk)(engine::Ref*));

    std::vector<FoodEntry> entries_;
    int entryCount_ = 0;
    int meetCount_ = 0;
    int frogCount_ = 0;
    int cabbageCount_ = 0;
    int caterpillarCount_ = 0;
    std::string meetFrame_;
    std::string frogFrame_;
    std::string cabbageFrame_;
    std::string caterpillarFrame_;
    bool extraPresent_ = false;
    bool fishPresent_ = false;
    bool goldPresent_ = false;
    bool sweatPresent_ = false;
    bool gimTicketPresent_ = false;
    int fishCount_ = 0;
    int goldCount_ = 0;
    int sweatCount_ = 0;
    int gimTicketCount_ = 0;
    std::string fishFrame_;
    std::string goldFrame_;
    std::string sweatFrame_;
    std::string gimTicketFrame_;
    engine::TableView* table_ = nullptr;
    engine::TableView* touchedTable_ = nullptr;
    engine::Vec2 savedOffset_;
    ActionChangeDelegate* delegate_ = nullptr;
};
