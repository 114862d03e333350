/*
 * Draws the game screen's button strip and scrolling food tray, and spends the player's foods and
 * gym tickets. The strip is built in init; the tray is filled from the store on the first entry,
 * then shown or hidden by the food button. A tap on a row goes through tableCellTouched, which
 * lowers the count, hands the food code to the delegate and saves, or opens the ticket prompt.
 * Each count is held both in a member and in its tray entry, so the two must change together. The
 * delegate carries out the effect on the dog, while this layer does the counting.
 */
#include "game/scenes/game/ActionChangeLayer.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TableViewCell.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/DogSlot.h"
#include "game/model/FoodTable.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/ActionChangeDelegate.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/NoTouchLayer.h"

namespace {

constexpr const char* kFullSatietyText =
    "まんぷく度がいっぱいだよ！\nエサはあげられないよ！\nまんぷく度がへったら\nまたえさをあげてね！";
// The label made from this text is given a zero size, so its line breaks come from the \n marks
// written here.
constexpr const char* kGimTicketText =
    "からだを動かすとおなかが減るよね！\nごーるどジムチケットを1枚使用で\nえくささいずしたわんこのまんぷく度"
    "が\n0になるよ、つかう？";

// The leading "x" is part of the result, and callers rely on it: tableSize measures the whole text
// and tableCellAtIndex compares it with "x0". The longest int needs 13 bytes with the "x" and the
// terminator, well within the buffer.
std::string countText(int count) {
    char text[24];
    std::snprintf(text, sizeof text, "x%d", count);
    return text;
}

}  // namespace

ActionChangeLayer::ActionChangeLayer() = default;
ActionChangeLayer::~ActionChangeLayer() = default;

ActionChangeLayer* ActionChangeLayer::create() {
    return engine::createNode<ActionChangeLayer>();
}

ActionChangeLayer* ActionChangeLayer::sharedActionChangeLayer() {
    static ActionChangeLayer* instance = new ActionChangeLayer();
    return instance;
}

bool ActionChangeLayer::init() {
    if (!Layer::init()) return false;
    // The counts must start at 0 because createFoodItemArray fills in listed rows only. For a
    // premium food the player does not own, this zero is what extraCountsMap later writes to the
    // store.
    meetCount_ = frogCount_ = cabbageCount_ = caterpillarCount_ = 0;
    fishCount_ = goldCount_ = sweatCount_ = gimTicketCount_ = 0;
    // createFoodItemArray raises extraPresent_ but does not lower it, so the false set here is its
    // starting point.
    extraPresent_ = fishPresent_ = goldPresent_ = sweatPresent_ = gimTicketPresent_ = false;
    engine::Log::info("layer初期か");
    createActionLayerMenu(UserDefalutUtil::getInstance()->getIsMiniGame());
    return true;
}

void ActionChangeLayer::onEnter() {
    Layer::onEnter();
    // The tray and the buttons are built on the first entry only; a layer
    // that comes back on the stage keeps them.
    if (table_) return;
    // The entries must exist before the table: createTableView sizes itself from them, and its
    // reloadData asks for their number and cells.
    createFoodItemArray(0);
    createTableView();
    createBackScreenChangeButtonWithSocialButton(UserDefalutUtil::getInstance()->getIsDogPlayer());
}

// ---- Bottom strip -----------------------------------------------------------

engine::MenuItemImage* ActionChangeLayer::button(const std::string& image, int tag,
                                                 void (ActionChangeLayer::*handler)(engine::Ref*)) {
    // The layer owns its menus, so the items call it without holding it.
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        image, image, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    // Several buttons share one handler, which tells them apart by this tag, as
    // useGimTicketOrUnusedSelection does with kTagGimUse.
    if (item) item->setTag(tag);
    return item;
}

void ActionChangeLayer::createActionLayerMenu(bool miniGameOpen) {
    // Both states of the toggle use the same picture, so the player sees no change in the button.
    // The second state exists for its index, which openFoodItems reads as open (1) or closed (0).
    engine::MenuItemToggle* food = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref* sender) { openFoodItems(sender); },
        {engine::MenuItemImage::create("food_icon.png", "food_icon.png"),
         engine::MenuItemImage::create("food_icon.png", "food_icon.png")});
    food->setTag(kItemFood);
    // Only the picture depends on miniGameOpen. The tag and handler stay the same, so a tap on the
    // "off" icon still reaches doChangeSceneWithAction.
    engine::MenuItemImage* game = button(miniGameOpen ? "game_icon.png" : "game_iconOff.png", kItemGame,
                                         &ActionChangeLayer::doChangeSceneWithAction);
    engine::MenuItemImage* shop =
        button("shop_icon.png", kItemShop, &ActionChangeLayer::doChangeSceneWithAction);
    engine::MenuItemImage* zukan =
        button("zukan_icon.png", kItemZukan, &ActionChangeLayer::doChangeSceneWithAction);
    engine::MenuItemImage* other =
        button("other_icon.png", kItemSetting, &ActionChangeLayer::doChangeSceneWithAction);

    engine::Director* director = engine::Director::getInstance();
    engine::Menu* menu = engine::Menu::create(food, game, shop, zukan, other);
    menu->setPosition(director->getVisibleSize().width * 0.5f,
                      director->getVisibleOrigin().y + food->getContentSize().height * 0.5f + 100);
    menu->alignItemsHorizontallyWithPadding(10);
    addChild(menu, 0, kTagBottomMenu);
}

// ---- Food tray --------------------------------------------------------------

int* ActionChangeLayer::cachedCountForFrame(const std::string& frame) {
    int* counts[] = {&meetCount_, &frogCount_, &cabbageCount_, &caterpillarCount_,
                     &fishCount_, &goldCount_, &sweatCount_,   &gimTicketCount_};
    const std::vector<FoodRow>& rows = FoodTable::items();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (frame == rows[i].frame) return counts[i];
    }
    return nullptr;
}

ActionChangeLayer::FoodEntry ActionChangeLayer::makeEntry(const std::string& frame, int count) const {
    return FoodEntry{engine::Sprite::createWithSpriteFrameName(frame), count, frame};
}

void ActionChangeLayer::createFoodItemArray(int) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FoodItems.plist", "FoodItems.png");
    UserDefalutUtil::IntMap owned = UserDefalutUtil::getInstance()->getToBuySelectFoodWithCount();

    bool* present[] = {&fishPresent_, &goldPresent_, &sweatPresent_, &gimTicketPresent_};
    std::string* frames[] = {&meetFrame_, &frogFrame_, &cabbageFrame_, &caterpillarFrame_,
                             &fishFrame_, &goldFrame_, &sweatFrame_,   &gimTicketFrame_};
    // Kinds 16 to 19 are the foods and the ticket that appear only when owned. A single one of
    // them is enough to raise extraPresent_, which also switches the height rule in tableSize and
    // the swipe hint.
    for (int kind = 16; kind <= 19; ++kind) {
        if (owned[kind] >= 1) extraPresent_ = true;
    }
    if (extraPresent_) {
        for (int kind = 16; kind <= 19; ++kind) *present[kind - 16] = owned[kind] > 0;
    }

    entries_.clear();
    const std::vector<FoodRow>& rows = FoodTable::items();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FoodRow& row = rows[i];
        *frames[i] = row.frame;
        // Kinds up to 15 are listed even at a count of 0, the others only when owned. With 2 of
        // kind 17 and none of 16, 18 and 19, the tray has five rows: the four basic foods and kind
        // 17.
        const bool listed = row.kind <= 15 || (extraPresent_ && *present[row.kind - 16]);
        if (!listed) continue;
        *cachedCountForFrame(row.frame) = owned[row.kind];
        entries_.push_back(makeEntry(row.frame, owned[row.kind]));
    }
    entryCount_ = static_cast<int>(entries_.size());
}

// The first entry's picture stands for all of them: cell and tray sizes are derived from it, so
// the food frames need to share one size. An empty tray gives a zero size.
engine::Size ActionChangeLayer::imageSize() const {
    if (entries_.empty() || !entries_.front().sprite) return {};
    return entries_.front().sprite->getContentSize();
}

engine::Size ActionChangeLayer::tableSize() const {
    const engine::Size image = imageSize();
    float width = image.width + 50;
    // Each count whose text is longer than three characters widens the tray by 50. "x99" adds
    // nothing and "x100" adds 50, so two foods at 100 or more add 100.
    for (const FoodEntry& entry : entries_) {
        if (countText(entry.count).size() > 3) width += 50;
    }
    const float n = static_cast<float>(entryCount_);
    const float h = image.height;
    float height = 0;
    // The height follows the number of rows, with hand-set trims for each case. For a picture
    // height of 100, four basic rows give 5 * 100 - 50 = 450, five rows 6 * 100 - 150 = 450, six
    // rows 6 * 100 - 150 = 450, seven rows 7 * 100 - 250 = 450, and eight rows 8 * 100 - 330 =
    // 470.
    if (!extraPresent_) {
        height = (n + 1) * h - 50;
    } else if (entryCount_ == 5) {
        height = (n + 1) * h - 150;
    } else if (entryCount_ == 6) {
        height = n * h - 150;
    } else if (entryCount_ == 7) {
        height = n * h - 250;
    } else {
        height = n * h - 330;
    }
    return {width, height};
}

void ActionChangeLayer::createTableView() {
    engine::TableView* table = engine::TableView::create(this, tableSize());
    if (!table) return;
    table->setDirection(engine::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(engine::TableViewVerticalFillOrder::TopDown);
    table->setDelegate(this);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    table->setPosition(origin.x + visible.width * 0.5f - 300, origin.y + visible.height * 0.5f - 310);
    addChild(table, 0, kTagTable);
    table->reloadData();
    // The tray starts hidden to match the food toggle, whose index 1 stands for open.
    table->setVisible(false);
    // Set last, because onEnter takes a non-null table_ as the sign that the tray and buttons are
    // already built.
    table_ = table;
}

engine::Size ActionChangeLayer::cellSizeForTable(engine::TableView*) {
    const engine::Size image = imageSize();
    return {image.width, image.height + 5};
}

unsigned ActionChangeLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(entryCount_);
}

engine::TableViewCell* ActionChangeLayer::tableCellAtIndex(engine::TableView*, unsigned idx) {
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (!cell || idx >= entries_.size()) return cell;
    const FoodEntry& entry = entries_[idx];
    const std::string text = countText(entry.count);

    // A new sprite is made for the cell from the frame name. The sprite held in the entry serves
    // imageSize for measuring and is not put on the stage.
    if (engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(entry.file)) {
        image->setAnchorPoint(engine::Vec2(0, 0));
        image->setPosition(0, 0);
        cell->addChild(image, 0, static_cast<int>(idx));
    }
    if (engine::Label* label = engine::Label::create(text, "nukamiso", 34)) {
        label->setHorizontalAlignment(engine::TextHAlignment::Left);
        // A food that has run out keeps its row and is marked by a red "x0"; other counts are near
        // black.
        label->setColor(text == "x0" ? engine::Color3B{255, 0, 0} : engine::Color3B{1, 1, 1});
        label->setPosition(85, 0);
        label->setAnchorPoint(engine::Vec2(0, 0));
        cell->addChild(label, 0, 100);
    }
    return cell;
}

void ActionChangeLayer::scrollViewDidScroll(engine::TableView*) {}
void ActionChangeLayer::scrollViewDidZoom(engine::TableView*) {}

void ActionChangeLayer::openFoodItems(engine::Ref* sender) {
    GoogleAnalyticsManager::sendEvent("ゲーム画面", "ゲーム_「あいてむ」ボタン");
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // A sender that is not a toggle counts as closed, so the tray is then hidden.
    const bool open = toggle && toggle->getSelectedIndex() == 1;
    engine::Node* table = getChildByTag(kTagTable);
    if (table) table->setVisible(open);

    if (UserDefalutUtil::getInstance()->getSound_ToggleSW()) {
        engine::AudioEngine::getInstance()->playEffect("foodItem.mp3");
    } else {
        SoundRoutine::getInstance()->stopSoundEffect();
    }

    if (open && extraPresent_ && table) {
        // One hint at a time: an earlier one has finished blinking by now.
        if (engine::Node* old = getChildByTag(kTagSwipeHint)) removeChild(old, true);
        if (engine::Sprite* hint = engine::Sprite::create("table_swipe.png")) {
            hint->setPosition(table->getPositionX() + 170, table->getPositionY() + 170);
            addChild(hint, 0, kTagSwipeHint);
            // Two rounds of half a second in and half a second out make two seconds. The sprite
            // remains a child after that, faded out, until the next opening removes it by its tag.
            hint->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f)), 2));
        }
    }

    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->startAnimation();
}

// Reads the provisional satiety of the dog on show through the getter that its DogSlot row points
// to. A back screen number with no slot gives 0, which tableCellTouched takes as room to eat and
// the ticket handler as nothing to empty.
int ActionChangeLayer::activeProvisionalSatiety() const {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const DogSlot* slot = DogSlot::find(store->getBackScreen());
    return slot ? (store->*slot->provisional)() : 0;
}

// The keys are the entry numbers the store expects: 1 to 3 for the premium foods and 4 for the
// ticket. The kind passed with the map decides which of them are written, so the same map serves
// both saves.
std::map<int, int> ActionChangeLayer::extraCountsMap() const {
    return {{0, 0}, {1, fishCount_}, {2, goldCount_}, {3, sweatCount_}, {4, gimTicketCount_}};
}

void ActionChangeLayer::replaceEntry(const std::string& frame, int count) {
    for (FoodEntry& entry : entries_) {
        if (entry.file == frame) entry = makeEntry(frame, count);
    }
}

// Puts the list back where the player had scrolled it, without animation. savedOffset_ comes from
// the last accepted tap in tableCellTouched, so that must have run first.
void ActionChangeLayer::reloadKeepingOffset(engine::TableView* table) {
    if (!table) return;
    table->reloadData();
    table->setContentOffset(savedOffset_, false);
}

void ActionChangeLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    // Kept for the ticket prompt, whose answer arrives in a later callback and reloads this table.
    touchedTable_ = table;
    const int idx = cell ? cell->getIdx() : -1;
    if (idx < 0 || idx >= static_cast<int>(entries_.size())) return;
    // The row is looked up by frame because list positions shift when a premium food is missing.
    // If kind 17 is the only one owned, it stands at index 4 of the tray but at index 5 of the
    // food table.
    const std::string frame = entries_[idx].file;
    const FoodRow* row = FoodTable::findByFrame(frame);
    int* count = cachedCountForFrame(frame);
    if (!row || !count) return;
    savedOffset_ = table->getContentOffset();
    UserDefalutUtil* store = UserDefalutUtil::getInstance();

    if (!row->isFood()) {
        // The ticket prompt opens only while isFeedingIdle is set, and nothing is spent yet: the
        // count drops in useGimTicketOrUnusedSelection once the player agrees.
        if (*count <= 0 || !store->isFeedingIdle) return;
        SoundRoutine::getInstance()->playSoundEffect();
        createGimTicketInnerView();
        return;
    }

    // A count below 0 (a damaged save) gives nothing either.
    if (*count <= 0) return;
    // At 99 the dog still takes a food; from 100 the notice appears and the count stays as it was.
    if (activeProvisionalSatiety() > 99) {
        addNotouchLayer();
        showSatietyDiarog();
        return;
    }
    --*count;
    entries_[idx] = makeEntry(frame, *count);
    // The throw comes before the save. The store notes a thrown food in memory only, and the save
    // below flushes that note together with the lowered count, so a stop of the game cannot
    // separate the two.
    takeFood(row->code);
    // A row with countsEntry 0 is saved alone under its own kind: kind 13 going from 5 to 4 writes
    // just 4. Otherwise the three premium counts are written together from the map, and the count
    // argument of 0 is not used.
    if (row->countsEntry == 0) {
        store->saveToBuySelectFoodWithCount(row->kind, *count, {{0, 0}});
    } else {
        store->saveToBuySelectFoodWithCount(FoodTable::kSavePremiumFoodsKind, 0, extraCountsMap());
    }
    reloadKeepingOffset(table);
}

void ActionChangeLayer::takeFood(int foodCode) {
    if (delegate_) delegate_->giveFoodRandAnimation(foodCode);
    SoundRoutine::getInstance()->playSoundEffect();
}

void ActionChangeLayer::addNotouchLayer() {
    NoTouchLayer::addTo(this);
}

void ActionChangeLayer::removeNoTouchLayer() {
    NoTouchLayer::removeFrom(this);
}

// ---- Full-satiety notice ----------------------------------------------------

void ActionChangeLayer::showSatietyDiarog() {
    // No food is thrown on this path, so the flag is left idle and the ticket row can still open
    // its prompt.
    UserDefalutUtil::getInstance()->isFeedingIdle = true;
    showBlockerNotice(10, kTagSatietyLayer, kTagSatietyPanel, kTagSatietyButton, kFullSatietyText, 30,
                      &ActionChangeLayer::removeSatietyDiarog);
}

void ActionChangeLayer::removeSatietyDiarog(engine::Ref*) {
    SoundRoutine::getInstance()->playSoundEffect();
    removeNoTouchLayer();
}

// ---- Gold gym ticket --------------------------------------------------------

void ActionChangeLayer::createGimTicketInnerView() {
    engine::LayerColor* dimming = engine::LayerColor::create(engine::Color4B(100, 100, 100, 255));
    if (dimming) {
        dimming->setCoversBands(true);
        addChild(dimming, 1, kTagGimDimming);
        // The cover starts opaque and thins to about half over one second. It lies at order 1,
        // below the panel at order 10.
        dimming->runAction(engine::FadeTo::create(1.0f, 128));
    }
    addNotouchLayer();

    engine::Sprite* panel = engine::Sprite::create("ac_gimTicketView.png");
    if (!panel) return;
    panel->setPosition(engine::Director::getInstance()->getVisibleCentre());
    addChild(panel, 10, kTagGimPanel);

    engine::Label* text = engine::Label::create(kGimTicketText, "nukamiso", 24, engine::Size(0, 0),
                                                engine::TextHAlignment::Left);
    text->setColor(engine::Color3B{1, 1, 1});
    text->setPosition(panel->getPositionX() - 60, panel->getPositionY() - 410);
    panel->addChild(text);

    engine::MenuItemImage* use =
        button("ac_gim_useBtn.png", kTagGimUse, &ActionChangeLayer::useGimTicketOrUnusedSelection);
    engine::MenuItemImage* noUse =
        button("ac_gim_noUseBtn.png", kTagGimNoUse, &ActionChangeLayer::useGimTicketOrUnusedSelection);
    engine::Menu* menu = engine::Menu::create(use, noUse);
    menu->setPosition(panel->getPositionX() - 55, text->getPositionY() - 90);
    // The prompt is up together with the no-touch layer, so this menu gets its own priority to
    // keep its two buttons answering.
    menu->setHandlerPriority(-130);
    menu->alignItemsHorizontallyWithPadding(150);
    panel->addChild(menu);
}

void ActionChangeLayer::useGimTicketOrUnusedSelection(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button && button->getTag() == kTagGimUse) {
        // A ticket is spent only if one is left and the dog has something to empty; at a
        // provisional satiety of 0 the count stays. The test has to come before the delegate call,
        // which empties the satiety it reads.
        if (gimTicketCount_ > 0 && activeProvisionalSatiety() > 0) {
            --gimTicketCount_;
            replaceEntry(FoodTable::gimTicket().frame, gimTicketCount_);
            UserDefalutUtil::getInstance()->saveToBuySelectFoodWithCount(FoodTable::kSaveGimTicketKind, 0,
                                                                         extraCountsMap());
        }
        reloadKeepingOffset(touchedTable_);
        if (delegate_) delegate_->presentGimTicketUpdateProgress();
    }
    // Both answers end here: "use" after its work above, "no use" directly, with no count changed.
    removeNoTouchLayer();
    if (engine::Node* dimming = getChildByTag(kTagGimDimming)) {
        removeChild(dimming, true);
        if (engine::Node* panel = getChildByTag(kTagGimPanel)) removeChild(panel, true);
    }
    SoundRoutine::getInstance()->playSoundEffect();
}
