/*
 * Builds the shop screen and runs its tabs, Back button and mini-game lock countdown. init first
 * fills a catalogue of sprites, labels and buy buttons keyed by item, then lays those nodes out on
 * stacked pages, of which the tab handler shows one at a time. Pages are found again by tag,
 * through background and board, so tag ranges and page indices must stay in step. A buy button
 * carries its item's tag into getFoodItemSelector, where a purchase starts. A one-second timer,
 * scheduled only while the mini game is locked, ends in a notice.
 */
#include "game/scenes/shop/ShopScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/shop/ShopCatalogue.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/MiniGameLockCountdown.h"
#include "game/ui/NoTouchLayer.h"
#include "game/ui/NoticeDialog.h"

using namespace engine;

namespace {

constexpr const char* kScreenName = "みせ画面";
constexpr const char* kFont = "nukamiso";
constexpr Color3B kTextColor{1, 1, 1};

// The tab buttons and the pages they open, with the offsets of each page from
// the board (dx), of its caption from the page (cx) and of its first separator
// from the caption (bx).
struct PageLayout {
    const char* tabImage;
    const char* pageImage;
    float dx;
    float cx;
    float bx;
    const char* caption;
    // Whether a separator closes the page below its last row.
    bool closingSeparator;
};
// An entry's index is also the items' page value and the offset from the first tab and page tags:
// entry 3 has tab tag 5 and page tag 10. Reordering entries means changing kGymPage, kDogPage and
// the items with them.
constexpr PageLayout kPages[ShopCatalogue::kPageCount] = {
    {"sh_tab_food.png", "sh_food_tabSprite.png", -10, -30, 20,
     "食けんで買えるえさだよ。\nわんこにたくさん食べさせてあげてね。", false},
    {"sh_tab_superFood.png", "sh_superFood_tabSprite.png", -13, -20, 10,
     "とくべつなえさがもらえるよ。\nいつもとちがうあじをたのしんでね。", true},
    {"sh_tab_superFoodSet.png", "sh_superFoodSet_tabSprite.png", -16, -20, 10,
     "すごいえさがまとめてもらえるよ。\nおなかいっぱい食べさせてあげてね。", true},
    {"sh_tab_gimTicket.png", "sh_gimTicket_tabSprite.png", -19, 0, 0,
     "ごーるどジムでうんどうしたわんこは\nまんぷく度が0になるよ。", false},
    {"sh_tab_dog.png", "sh_dog_tabSprite.png", -21, -30, 20,
     "わんこは3匹まで育てられるよ。\nなかまをむかえてあげてね。", true},
};
constexpr int kGymPage = 3;
constexpr int kDogPage = 4;

// Row geometry shared by every page: picture from the separator above, the
// name line from the picture, the next separator from the picture.
constexpr Vec2 kImageFromSeparator{-200, -50};
constexpr Vec2 kGymImageFromSeparator{-210, -50};
constexpr float kNameAboveImage = 30;
constexpr float kDescriptionBelowName = -50;
// One row takes 110 units: with a separator at y 0 the picture sits at -50, the name at -20, the
// description at -70 and the next separator at -110.
constexpr float kSeparatorBelowImage = -60;
constexpr Vec2 kBuyFromCostLabel{-20, -50};
// Rows without a cost column: the buy button at the row's right end.
constexpr float kBuyRightOfSeparator = 190;

// Space kept between a clamped owned-ticket count and the screen's right edge
// (the board's frame runs there).
constexpr float kOwnedLabelMargin = 24;

float visibleRight() {
    Director* director = Director::getInstance();
    return director->getVisibleOrigin().x + director->getVisibleSize().width;
}

Sprite* addSprite(Node* parent, const std::string& image, const Vec2& position, int tag = -1) {
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite, 0, tag);
    return sprite;
}

Menu* addMenu(Node* parent, MenuItem* item, const Vec2& position, int tag = -1) {
    Menu* menu = Menu::create({item});
    menu->setPosition(position);
    parent->addChild(menu, 0, tag);
    return menu;
}

}  // namespace

Scene* ShopScene::createShopScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    // If the layer cannot be created the caller still gets a scene, only without content; null
    // means the scene itself failed.
    if (ShopScene* layer = ShopScene::create()) scene->addChild(layer);
    return scene;
}

ShopScene* ShopScene::create() {
    return createNode<ShopScene>();
}

bool ShopScene::init() {
    if (!Layer::init()) return false;
    // The catalogue has to be filled first, because createObject places the nodes stored there and
    // dereferences them without a check.
    shopFoodDictObject();
    createObject();
    buyCount_ = 0;
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // With the game already open, lockSecondsLeft_ stays 0, no timer runs and no notice appears.
    if (!store->getIsMiniGame()) {
        lockSecondsLeft_ = store->getMiniGameTime();
        schedule(&ShopScene::updateMiniGameLimitShopScene, 1.0f);
    }
    return true;
}

void ShopScene::onEnter() {
    Layer::onEnter();
    GoogleAnalyticsManager::sendAppView(kScreenName);
}

MenuItemImage* ShopScene::makeButton(const std::string& image, void (ShopScene::*action)(Ref*)) {
    return MenuItemImage::create(image, image, [this, action](Ref* sender) { (this->*action)(sender); });
}

MenuItemImage* ShopScene::makeButton(const std::string& image, void (ShopScene::*action)()) {
    return MenuItemImage::create(image, image, [this, action](Ref*) { (this->*action)(); });
}

Label* ShopScene::makeLabel(const std::string& text, float fontSize, TextHAlignment alignment) {
    Label* label = Label::create(text, kFont, fontSize, Size(0, 0), alignment);
    label->setColor(kTextColor);
    return label;
}

Node* ShopScene::getBoard() const {
    Node* background = getChildByTag(kTagBackground);
    return background ? background->getChildByTag(kTagBoard) : nullptr;
}

Node* ShopScene::getPage(int pageTag) const {
    Node* board = getBoard();
    return board ? board->getChildByTag(pageTag) : nullptr;
}

// Creates the nodes without a parent; catalogue_ holds them until layOutPage adds them to a page.
// Cost icon and label exist only for ticket-priced items, so code reading them must make the same
// paidWithTickets test first.
void ShopScene::shopFoodDictObject() {
    for (const ShopItem& item : ShopCatalogue::items()) {
        catalogue_[kImage][item.key] = Sprite::create(item.image);
        catalogue_[kName][item.key] = makeLabel(item.name, 24);
        catalogue_[kDescription][item.key] = makeLabel(item.description, 18);
        if (item.paidWithTickets()) {
            catalogue_[kCostIcon][item.key] = Sprite::create("sh_foodTicket.png");
            catalogue_[kCostLabel][item.key] = makeLabel(item.priceLabel(), 30);
        }
        MenuItemImage* buy = makeButton("sh_buyBtn.png", &ShopScene::getFoodItemSelector);
        buy->setTag(item.buyTag);
        catalogue_[kBuyButton][item.key] = buy;
    }
}

void ShopScene::createObject() {
    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();

    Sprite* background = Sprite::create("z_bs.png");
    background->setPosition(centre);
    addChild(background, 0, kTagBackground);
    addSprite(background, "sh_title.png", centre + Vec2{0, 355});
    Sprite* board = addSprite(background, "m_bs.png", centre + Vec2{0, -33}, kTagBoard);
    // Children are placed by adding an offset to the parent's own position, although they live in
    // the parent's space. Changing the board's position therefore moves its tabs and pages both
    // with the board and within it.
    const Vec2 boardAt = board->getPosition();

    Menu* tabs = Menu::create();
    for (int i = 0; i < ShopCatalogue::kPageCount; ++i) {
        MenuItemImage* tab = makeButton(kPages[i].tabImage, &ShopScene::didSelectedTab);
        tab->setTag(kTagFirstTab + i);
        tabs->addChild(tab);
    }
    tabs->setPosition(boardAt + Vec2{-20, 140});
    board->addChild(tabs);
    // Aligned once all the tabs are in the menu; the negative padding makes neighbours overlap by
    // 10.
    tabs->alignItemsHorizontallyWithPadding(-10);

    for (int i = 0; i < ShopCatalogue::kPageCount; ++i) {
        const PageLayout& layout = kPages[i];
        // The page joins the board before layOutPage runs, since refreshDogRows looks the dog page
        // up again through the board.
        Sprite* page = addSprite(board, layout.pageImage, boardAt + Vec2{layout.dx, -125}, kTagFirstPage + i);
        page->setVisible(i == 0);
        Label* caption = makeLabel(layout.caption, 24);
        caption->setPosition(page->getPosition() + Vec2{layout.cx, 110});
        page->addChild(caption);
        layOutPage(page, i, caption);
    }

    Menu* back =
        addMenu(board, makeButton("z_back.png", &ShopScene::closeToShopScene), centre + Vec2{-180, -510});
    Sprite* ticket = addSprite(board, "sh_foodTicketBig.png", back->getPosition() + Vec2{250, 0});
    // ownedTickets_ is the working copy that later price checks and the purchase use, so it must
    // follow changes to the stored currency.
    ownedTickets_ = UserDefalutUtil::getInstance()->getCurrencyValue();
    ownedLabel_ = Label::create(std::to_string(ownedTickets_) + " 枚", kFont, 34);
    ownedLabel_->setColor(Color3B{0, 0, 0});
    // The label stands its own width right of the icon; a count long enough
    // to run off the screen that way is pulled back to end at its right edge.
    const float width = ownedLabel_->getContentSize().width;
    // Worked out in the board's space, half a width back because the position is the label's
    // middle. With the icon at 600 and the edge at 800, a width of 100 gives min(700, 726) = 700,
    // while 160 gives min(760, 696) = 696.
    const float lastX = board->convertToNodeSpace(Vec2{visibleRight(), 0}).x - kOwnedLabelMargin - width / 2;
    ownedLabel_->setPosition(std::min(ticket->getPositionX() + width, lastX), ticket->getPositionY());
    board->addChild(ownedLabel_);
}

// Works down the page: each row hangs its picture on the separator above, its name on the picture,
// and its description and price on the name, so shifting one node shifts those that follow from
// it.
void ShopScene::layOutPage(Node* page, int pageIndex, const Node* caption) {
    const PageLayout& layout = kPages[pageIndex];
    const Vec2 firstSeparator = caption->getPosition() + Vec2{layout.bx, -40};
    Node* separator = addSprite(page, "sh_lineBar.png", firstSeparator);

    std::vector<const ShopItem*> rows;
    for (const ShopItem& item : ShopCatalogue::items()) {
        if (item.page == pageIndex) rows.push_back(&item);
    }
    int dogRow = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ShopItem& item = *rows[r];
        Node* image = catalogue_[kImage][item.key].get();
        image->setPosition(separator->getPosition() +
                           (pageIndex == kGymPage ? kGymImageFromSeparator : kImageFromSeparator));
        page->addChild(image);
        Node* name = catalogue_[kName][item.key].get();
        name->setPosition(image->getPosition() + Vec2{item.nx, kNameAboveImage});
        page->addChild(name);
        Node* description = catalogue_[kDescription][item.key].get();
        description->setPosition(name->getPosition() + Vec2{item.dx, kDescriptionBelowName});
        page->addChild(description);

        Vec2 buyAt{separator->getPositionX() + kBuyRightOfSeparator, name->getPositionY() - 50};
        if (item.paidWithTickets()) {
            Node* icon = catalogue_[kCostIcon][item.key].get();
            icon->setPosition(name->getPosition() + Vec2{item.px, 0});
            page->addChild(icon);
            Node* cost = catalogue_[kCostLabel][item.key].get();
            // The shift grows with the price's width, less the item's own correction: a width of
            // 60 and a kx of 10 put the label 50 right of the icon.
            cost->setPosition(icon->getPositionX() + cost->getContentSize().width - item.kx,
                              icon->getPositionY());
            page->addChild(cost);
            buyAt = cost->getPosition() + kBuyFromCostLabel;
        }
        auto* buy = static_cast<MenuItem*>(catalogue_[kBuyButton][item.key].get());
        if (pageIndex == kDogPage) {
            // Button and owned label share one spot, and refreshDogRows swaps which is visible.
            // Row 0 gets tags 46 and 48, row 1 gets 47 and 49; that method maps slots 1 and 2 onto
            // the same tags, so the dog rows have to be in slot order.
            addMenu(page, buy, buyAt, kTagDogMenu + dogRow);
            Label* owned = makeLabel("購入済み", 24);
            owned->setPosition(buyAt);
            owned->setVisible(false);
            page->addChild(owned, 0, kTagDogOwnedLabel + dogRow);
            ++dogRow;
        } else {
            addMenu(page, buy, buyAt);
        }

        // The next row hangs on this separator, so one is needed between rows; after the last row
        // it appears only if the layout asks for it.
        if (r + 1 < rows.size() || layout.closingSeparator) {
            separator = addSprite(page, "sh_lineBar.png",
                                  Vec2{firstSeparator.x, image->getPositionY() + kSeparatorBelowImage});
        }
    }

    if (pageIndex == kDogPage) {
        // Needs the rows' menus and labels in place, so it follows the loop. The footer then hangs
        // on the closing separator, which this page has.
        refreshDogRows();
        Sprite* footer = addSprite(page, "sh_footer.png", separator->getPosition() + Vec2{10, -100});
        Label* footnote = makeLabel("たくさんのわんことあそぼうよ！", 24, TextHAlignment::Center);
        footnote->setPosition(footer->getPosition() + Vec2{5, -100});
        page->addChild(footnote);
    }
}

void ShopScene::didSelectedTab(Ref* sender) {
    GoogleAnalyticsManager::sendEvent(kScreenName, "みせ_「みせの切替」ボタン");
    auto* button = dynamic_cast<Node*>(sender);
    // A sender that is not a node gets -1, which is outside the tab range and leaves the pages as
    // they are.
    const int tag = button ? button->getTag() : -1;
    if (Node* board = getBoard();
        board && tag >= kTagFirstTab && tag < kTagFirstTab + ShopCatalogue::kPageCount) {
        for (int page = kTagFirstPage; page < kTagFirstPage + ShopCatalogue::kPageCount; ++page) {
            // Page tags lie 5 above tab tags: tab 4 shows page 9 and hides the others.
            if (Node* node = board->getChildByTag(page)) node->setVisible(page == tag + 5);
        }
    }
    SoundRoutine::getInstance()->playSoundEffect();
}

void ShopScene::closeToShopScene() {
    GoogleAnalyticsManager::sendEvent(kScreenName, "みせ_「もどる」ボタン");
    if (Scene* game = GameScene::createScene()) {
        Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, game));
    }
    SoundRoutine::getInstance()->playSoundEffect();
}

void ShopScene::updateMiniGameLimitShopScene(float) {
    // A true result ends the countdown: the timer is removed before the notice goes up, so later
    // ticks cannot show it again.
    if (!MiniGameLockCountdown::tick(&lockSecondsLeft_)) return;
    unschedule(&ShopScene::updateMiniGameLimitShopScene);
    testImageShopScene();
}

void ShopScene::testImageShopScene() {
    MiniGameLockCountdown::showNotice(this, kTagGameNotice, kTagGameNoticePanel, kTagGameNoticeOk,
                                      [this](Ref*) { removeTestImageShopScene(); });
}

void ShopScene::removeTestImageShopScene() {
    AudioEngine::getInstance()->playEffect("slider_get_pointItem.mp3");
    removeChildByTag(kTagGameNotice);
}

// Opening a dialog or notice adds the blocker and closing it takes it away, so the two calls have
// to stay paired.
void ShopScene::addNotouchLayer() {
    NoTouchLayer::addTo(this);
}

void ShopScene::removeNoTouchLayer() {
    NoTouchLayer::removeFrom(this);
}
