// The meal-ticket purchase of the four ordinary foods: the count dialog, the
// purchase itself and the notice for too few tickets.
#include <string>

#include "engine/action/FadeTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/shop/ShopCatalogue.h"
#include "game/scenes/shop/ShopScene.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/NoticeDialog.h"

using namespace engine;

namespace {

constexpr const char* kScreenName = "みせ画面";
constexpr float kDialogTextSize = 32;

std::string ticketsText(int tickets) {
    return std::to_string(tickets) + "枚";
}

std::string countQuestion(int count) {
    return std::to_string(count) + "コ買うの？";
}

// A null sender, or one that is not a Node, gives -1, which matches none of the button tags tested
// here.
int tagOf(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? node->getTag() : -1;
}

Node* place(Node* parent, Node* child, const Vec2& position) {
    child->setPosition(position);
    parent->addChild(child);
    return child;
}

}  // namespace

// The tag picks the way: 16 and above is granted at once, anything lower goes through the ticket
// dialog. unitPrice_ stays 0 until a dialog opens, so no price is left over from an earlier item.
void ShopScene::getFoodItemSelector(Ref* sender) {
    GoogleAnalyticsManager::sendEvent(kScreenName, "みせ_「買うよ」ボタン");
    selectedTag_ = tagOf(sender);
    unitPrice_ = 0;
    if (selectedTag_ >= ShopCatalogue::kFirstPremiumTag) {
        grantPremiumItem();
        return;
    }
    const ShopItem* item = ShopCatalogue::findByTag(selectedTag_);
    if (!item || !item->paidWithTickets()) return;
    // Tests the price of one piece, which is what lets the dialog open with a count of 1; owning
    // exactly the price is enough. The blocker goes up first because the notice is hung on it.
    if (ownedTickets_ < item->price) {
        addNotouchLayer();
        showNotEnoughMealTicketDiarog();
        return;
    }
    openConfirmationDialog(*item);
    SoundRoutine::getInstance()->playSoundEffect();
}

void ShopScene::openConfirmationDialog(const ShopItem& item) {
    Node* board = getBoard();
    if (!board) return;

    LayerColor* dim = LayerColor::create(Color4B(100, 100, 100, 255));
    dim->setCoversBands(true);
    addChild(dim, kZDimLayer, kTagDimLayer);
    dim->runAction(FadeTo::create(1.0f, 128));
    addNotouchLayer();

    unitPrice_ = item.price;
    Sprite* panel = Sprite::create("sh_BiginAppChild.png");
    panel->setPosition(board->getPosition() + Vec2{0, 20});
    dim->addChild(panel, 0, kTagDialogPanel);
    // The parts are chained: the name, icon and needed-tickets line start from the picture, and
    // the owned line, count question and plus/minus row follow from there, so moving the picture
    // moves them too. The buy/cancel row is placed from the panel.
    const Vec2 panelAt = panel->getPosition();

    Node* image = place(panel, Sprite::create(item.image), panelAt + Vec2{-170, -170});
    Node* name =
        place(panel, makeLabel(item.dialogName, item.dialogFontSize), image->getPosition() + Vec2{180, 30});
    Node* icon = place(panel, Sprite::create("sh_foodTicket.png"),
                       Vec2{image->getPositionX() + 100, name->getPositionY() - 30});
    Label* price = makeLabel(item.priceLabel(), item.dialogFontSize);
    place(panel, price, icon->getPosition() + Vec2{price->getContentSize().width - 15, 0});

    Node* need =
        place(panel, makeLabel("必要食けん枚数", kDialogTextSize), image->getPosition() + Vec2{60, -70});
    Label* needValue = makeLabel(ticketsText(unitPrice_), kDialogTextSize);
    place(panel, needValue, need->getPosition() + Vec2{needValue->getContentSize().width + 100, 0});

    Node* own =
        place(panel, makeLabel("所持食けん枚数", kDialogTextSize), need->getPosition() + Vec2{0, -40});
    dialogOwnedLabel_ = makeLabel(ticketsText(ownedTickets_), kDialogTextSize);
    place(panel, dialogOwnedLabel_,
          own->getPosition() + Vec2{dialogOwnedLabel_->getContentSize().width + 100, 0});

    buyCount_ = 1;
    countQuestionLabel_ = makeLabel(countQuestion(buyCount_), kDialogTextSize, TextHAlignment::Center);
    place(panel, countQuestionLabel_, own->getPosition() + Vec2{-30, -50});

    // Both buttons of a row share one handler and are told apart by tag. They are aligned after
    // joining the menu, and each menu takes the dialog's own handler priority while the blocker is
    // up.
    auto addRow = [this, panel](int firstTag, const char* first, int secondTag, const char* second,
                                void (ShopScene::*action)(Ref*), const Vec2& at, float padding) {
        MenuItemImage* a = makeButton(first, action);
        a->setTag(firstTag);
        MenuItemImage* b = makeButton(second, action);
        b->setTag(secondTag);
        Menu* menu = Menu::create({a, b});
        menu->setPosition(at);
        menu->setHandlerPriority(kDialogMenuPriority);
        panel->addChild(menu);
        menu->alignItemsHorizontallyWithPadding(padding);
    };
    addRow(kTagPlus, "sh_PlusBtn.png", kTagMinus, "sh_MinusBtn.png", &ShopScene::tapToFoodCountSet,
           countQuestionLabel_->getPosition() + Vec2{200, -45}, 30);
    addRow(kTagBuy, "sh_BigbuyBtn.png", kTagCancel, "sh_BignoBtn.png", &ShopScene::buyFoodSelection,
           panelAt + Vec2{-30, -460}, 90);
}

void ShopScene::tapToFoodCountSet(Ref* sender) {
    GoogleAnalyticsManager::sendEvent(kScreenName, "みせ_「+,-」ボタン");
    const int tag = tagOf(sender);
    if (tag == kTagMinus) {
        // One piece is the least; a refused press returns without a redraw or a sound.
        if (buyCount_ <= 1) return;
        --buyCount_;
    } else if (tag == kTagPlus) {
        // In 64 bits: a count near the int range times the price must not wrap.
        const long long owned = ownedTickets_;
        if (owned < static_cast<long long>(unitPrice_) * buyCount_) return;
        // The next piece must be affordable as well. With 17 tickets at 5 each the count rises to
        // 3, costing 15; a fourth would need 20, so that press is ignored.
        if (owned < static_cast<long long>(unitPrice_) * (buyCount_ + 1LL)) return;
        ++buyCount_;
    }
    if (countQuestionLabel_) countQuestionLabel_->setString(countQuestion(buyCount_));
    SoundRoutine::getInstance()->playSoundEffect();
}

void ShopScene::buyFoodSelection(Ref* sender) {
    GoogleAnalyticsManager::sendEvent(kScreenName, "みせ_「買うよ,やめる」ボタン");
    const int tag = tagOf(sender);
    if (tag == kTagBuy) {
        const long long cost = static_cast<long long>(unitPrice_) * buyCount_;
        // With too few tickets nothing is stored and the dialog stays open.
        if (ownedTickets_ < cost) return;
        UserDefalutUtil* store = UserDefalutUtil::getInstance();
        // The cast fits, since the check above keeps the remainder between 0 and the owned count:
        // 17 tickets less 3 pieces at 5 leave 2.
        store->saveToCurrencyPoint(static_cast<int>(ownedTickets_ - cost));
        // Read back so that the labels and later price checks use the stored value.
        ownedTickets_ = store->getCurrencyValue();
        ownedLabel_->setString(std::to_string(ownedTickets_) + " 枚");
        if (dialogOwnedLabel_) dialogOwnedLabel_->setString(ticketsText(ownedTickets_));
        UserDefalutUtil::IntMap owned = store->getToBuySelectFoodWithCount();
        // The store takes the new total, not the amount bought: 4 owned and 3 bought are saved as
        // 7. The buy tag doubles as the key into the owned map.
        store->saveToBuySelectFoodWithCount(selectedTag_, saturatingAdd(buyCount_, owned[selectedTag_]),
                                            {{0, 0}});
        AudioEngine::getInstance()->playEffect("slider_get_pointItem.mp3");
    } else if (tag == kTagCancel) {
        // Only cancelling clears these; after a purchase they keep their values until the next buy
        // press resets the price and the next dialog the count.
        unitPrice_ = 0;
        buyCount_ = 0;
    }
    closeConfirmationDialog();
    SoundRoutine::getInstance()->playSoundEffect();
}

void ShopScene::closeConfirmationDialog() {
    // The dim layer is a child of the shop, not of the blocker, so it needs a removal of its own.
    removeNoTouchLayer();
    if (Node* dim = getChildByTag(kTagDimLayer); dim && dim->getChildByTag(kTagDialogPanel)) {
        dim->removeChildByTag(kTagDialogPanel);
        removeChild(dim);
    }
    // These pointers do not own their labels, which go with the panel; clearing them keeps
    // handlers that test for null from touching removed nodes.
    countQuestionLabel_ = nullptr;
    dialogOwnedLabel_ = nullptr;
}

void ShopScene::showNotEnoughMealTicketDiarog() {
    showNoticeOnBlocker(kTagNoticeOk, "食券がたりないよ!", NoticeDialog::kTextSize);
}

// Needs the blocker in place before the call. The parts are returned so that showGrantPanel can
// move the text and add a picture.
NoticeDialog::Parts ShopScene::showNoticeOnBlocker(int buttonTag, const std::string& text, float textSize) {
    NoticeDialog::Options options;
    options.layerZOrder = kZDimLayer;
    options.layerTag = kTagDimLayer;
    options.panelTag = kTagDialogPanel;
    options.buttonTag = buttonTag;
    options.text = text;
    options.textSize = textSize;
    options.onOk = [this](Ref*) { removeMealTicketDiarog(); };
    return NoticeDialog::showOnBlocker(this, options);
}

// Closes whichever notice hangs under the blocker (not-enough or finished grant).
void ShopScene::removeMealTicketDiarog() {
    SoundRoutine::getInstance()->playSoundEffect();
    removeNoTouchLayer();
}
