#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemImage.h"
#include "game/ui/NoticeDialog.h"

struct ShopItem;

// The shop: five tab pages of food, premium food, food sets, gold gym tickets
// and extra dogs. The four ordinary foods are bought with meal tickets through
// a count dialog; every other item is granted at once. Back returns to a new
// game screen. While the mini game is locked the shop keeps counting its lock
// down and opens it at 0.
//
// Sources by topic: ShopScene.cpp (catalogue, layout, tabs, Back, lock
// countdown), ShopScenePurchase.cpp (meal-ticket purchase and its dialogs),
// ShopScenePremium.cpp (premium grants and the dog rows).
class ShopScene : public engine::Layer {
  public:
    // Children of the shop layer and of its background and board.
    static constexpr int kTagBackground = 0;
    static constexpr int kTagBoard = 1;
    static constexpr int kTagFirstTab = 2;   // tab buttons 2 to 6
    static constexpr int kTagFirstPage = 7;  // tab pages 7 to 11
    static constexpr int kTagDogPage = 11;
    static constexpr int kTagDogMenu = 46;        // and 47 for "Dog2"
    static constexpr int kTagDogOwnedLabel = 48;  // and 49 for "Dog2"
    // The confirmation dialog.
    static constexpr int kTagDialogPanel = 28;
    static constexpr int kTagBuy = 29;
    static constexpr int kTagCancel = 30;
    static constexpr int kTagPlus = 31;
    static constexpr int kTagMinus = 32;
    static constexpr int kTagDimLayer = 100;
    static constexpr int kTagNoTouch = 111;
    static constexpr int kZDimLayer = 1;
    static constexpr int kDialogMenuPriority = -130;
    // The not-enough notice and the finished-grant panel (under the blocker).
    static constexpr int kTagNoticeOk = 10000;
    static constexpr int kTagGrantOk = 10001;
    static constexpr int kTagGrantImage = 10002;
    // The game-available notice.
    static constexpr int kTagGameNotice = 900;
    static constexpr int kTagGameNoticePanel = 400;
    static constexpr int kTagGameNoticeOk = 401;
    static constexpr int kZGameNotice = 10;

    // The catalogue: six dictionaries by item key, in this order.
    enum CatalogueEntry { kImage, kName, kDescription, kCostIcon, kCostLabel, kBuyButton, kCatalogueSize };
    using Catalogue = std::array<std::map<std::string, engine::RefPtr<engine::Node>>, kCatalogueSize>;

    // A new scene holding a new shop layer.
    static engine::Scene* createShopScene();
    static ShopScene* create();

    bool init() override;
    const char* typeName() const override { return "ShopScene"; }
    void onEnter() override;

    // ---- Catalogue, layout, tabs, Back, lock countdown ----------------------
    void shopFoodDictObject();
    void createObject();
    void didSelectedTab(engine::Ref* sender);
    void closeToShopScene();
    void updateMiniGameLimitShopScene(float dt);
    void testImageShopScene();
    void removeTestImageShopScene();
    void addNotouchLayer();
    void removeNoTouchLayer();

    // ---- Meal-ticket purchase -------------------------------------------------
    void getFoodItemSelector(engine::Ref* sender);
    void showNotEnoughMealTicketDiarog();
    void removeMealTicketDiarog();
    void tapToFoodCountSet(engine::Ref* sender);
    void buyFoodSelection(engine::Ref* sender);

    // ---- Premium items ----------------------------------------------------------
    void grantPremiumItem();

    // ---- Read access for tests ------------------------------------------------
    const Catalogue& getCatalogue() const { return catalogue_; }
    int getOwnedTickets() const { return ownedTickets_; }
    engine::Label* getOwnedLabel() const { return ownedLabel_; }
    int getUnitPrice() const { return unitPrice_; }
    int getBuyCount() const { return buyCount_; }
    int getSelectedTag() const { return selectedTag_; }
    int getLockSecondsLeft() const { return lockSecondsLeft_; }
    // The board (tag 1 of the background, tag 0), or null.
    engine::Node* getBoard() const;
    // A tab page by its tag (7 to 11), or null.
    engine::Node* getPage(int pageTag) const;

  private:
    // An image button showing `image` in both states; the action is called on
    // this layer without the button holding a reference to it (the button is
    // part of this layer's own tree).
    engine::MenuItemImage* makeButton(const std::string& image, void (ShopScene::*action)(engine::Ref*));
    engine::MenuItemImage* makeButton(const std::string& image, void (ShopScene::*action)());
    // A label in "nukamiso" with the catalogue's text colour (1, 1, 1).
    static engine::Label* makeLabel(const std::string& text, float fontSize,
                                    engine::TextHAlignment alignment = engine::TextHAlignment::Left);
    // Places the rows of one page under its caption.
    void layOutPage(engine::Node* page, int pageIndex, const engine::Node* caption);
    void openConfirmationDialog(const ShopItem& item);
    void closeConfirmationDialog();
    // A one-button notice on the blocker just added (not-enough, finished
    // grant); its OK closes it with removeMealTicketDiarog.
    NoticeDialog::Parts showNoticeOnBlocker(int buttonTag, const std::string& text, float textSize);
    // The finished-grant panel: the item's picture, its name and a thank-you line.
    void showGrantPanel(const ShopItem& item);
    // Hides the buy button and shows "購入済み" for every extra dog owned.
    void refreshDogRows();

    Catalogue catalogue_;
    int ownedTickets_ = 0;
    engine::Label* ownedLabel_ = nullptr;
    int unitPrice_ = 0;
    int buyCount_ = 0;
    int selectedTag_ = 0;
    // Labels of the open confirmation dialog; null while it is closed.
    engine::Label* countQuestionLabel_ = nullptr;
    engine::Label* dialogOwnedLabel_ = nullptr;
    int lockSecondsLeft_ = 0;
    int grantFish_ = 0;
    int grantGold_ = 0;
    int grantSweet_ = 0;
    int grantGimTickets_ = 0;
    int grantDogSlot_ = 0;
};
