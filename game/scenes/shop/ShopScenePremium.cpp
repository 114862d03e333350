// The premium items: foods, food sets and gold gym tickets added to the owned
// stock, the two extra dogs unlocked, and the panel that shows what was granted.
#include "engine/scene/Sprite.h"
#include "game/model/FoodTable.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/shop/ShopCatalogue.h"
#include "game/scenes/shop/ShopScene.h"
#include "game/ui/NoticeDialog.h"

using namespace engine;

namespace {

constexpr int kFirstDogTag = 26;
constexpr float kGrantTextSize = 27;
constexpr const char* kGrantThanks = "ありがとう！たいせつにしてね。";
// In the panel's space, from its position: the picture under the flags and
// the two lines of text between it and the OK button.
constexpr Vec2 kGrantImageFromPanel{-90, -278};
constexpr Vec2 kGrantTextFromPanel{-90, -353};

}  // namespace

void ShopScene::grantPremiumItem() {
    grantFish_ = grantGold_ = grantSweet_ = grantGimTickets_ = grantDogSlot_ = 0;
    const ShopItem* item = ShopCatalogue::findByTag(selectedTag_);
    if (!item || item->paidWithTickets()) return;
    grantFish_ = item->fish;
    grantGold_ = item->gold;
    grantSweet_ = item->sweet;
    grantGimTickets_ = item->gimTickets;
    grantDogSlot_ = item->dogSlot;

    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    UserDefalutUtil::IntMap owned = store->getToBuySelectFoodWithCount();
    // What the item grants, by the counts-map entry of the food (or gym
    // ticket) it adds to.
    const int grants[] = {grantFish_, grantGold_, grantSweet_, grantGimTickets_};
    UserDefalutUtil::IntMap counts;
    for (const FoodRow& row : FoodTable::items()) {
        if (row.countsEntry)
            counts[row.countsEntry] = saturatingAdd(grants[row.countsEntry - 1], owned[row.kind]);
    }
    store->saveToBuySelectFoodWithCount(selectedTag_, 0, counts);
    if (selectedTag_ >= kFirstDogTag) store->saveToBuyDogPlayer(true, grantDogSlot_);
    refreshDogRows();
    showGrantPanel(*item);
}

void ShopScene::refreshDogRows() {
    Node* page = getPage(kTagDogPage);
    if (!page) return;
    UserDefalutUtil::BoolMap owned = UserDefalutUtil::getInstance()->getIsDogPlayer();
    for (int slot = 1; slot <= 2; ++slot) {
        if (!owned[slot]) continue;
        if (Node* menu = page->getChildByTag(kTagDogMenu + slot - 1)) menu->setVisible(false);
        if (Node* label = page->getChildByTag(kTagDogOwnedLabel + slot - 1)) label->setVisible(true);
    }
}

void ShopScene::showGrantPanel(const ShopItem& item) {
    addNotouchLayer();
    // Closed like the not-enough notice: the button sound, then the blocker
    // goes and takes the panel with it.
    NoticeDialog::Parts parts =
        showNoticeOnBlocker(kTagGrantOk, std::string(item.name) + "\n" + kGrantThanks, kGrantTextSize);
    if (!parts.panel) return;
    parts.text->setPosition(parts.panel->getPosition() + kGrantTextFromPanel);
    Sprite* image = Sprite::create(item.image);
    image->setPosition(parts.panel->getPosition() + kGrantImageFromPanel);
    parts.panel->addChild(image, 0, kTagGrantImage);
}
