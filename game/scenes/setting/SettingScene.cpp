/*
 * Builds the settings screen as a tree of background, board and menus, and handles the presses on
 * it. Each switch row is described by a constant SwitchRow: addSwitchRow turns it into a pair of
 * toggles, and flipSwitch later uses it to find the partner toggle and the store setter. The index
 * the two toggles share links the screen to the store, so both must be changed together. The
 * replay buttons lay a TitleScene over this layer, and a one-second timer runs the mini-game lock
 * down until a notice appears.
 */
#include "game/scenes/setting/SettingScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/DogSlot.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/title/TitleScene.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/MiniGameLockCountdown.h"

using engine::Director;
using engine::Vec2;

namespace {

constexpr const char* kFont = "nukamiso";
// Near-black text; also kept while the text items are inactive.
const engine::Color3B kTextColor{1, 1, 1};
constexpr float kHeadingTextSize = 44;
constexpr float kRowTextSize = 26;
constexpr float kHeadingSpacing = 7;

// Each toggle owns one lit and one dark picture. The order in which addSwitchRow lists them
// decides which picture belongs to which index.
constexpr const char* kOnLit = "s_SW_on1.png";
constexpr const char* kOnDark = "s_SW_on2.png";
constexpr const char* kOffDark = "s_SW_off2.png";
constexpr const char* kOffLit = "s_SW_off1.png";
constexpr const char* kReplayImage = "s_SW_onoff.png";
constexpr const char* kBackImage = "z_back.png";
constexpr const char* kNoticeCloseSound = "slider_get_pointItem.mp3";

constexpr const char* kOpeningLabel = "そのた_「はじまり」ボタン";
constexpr const char* kHowToPlayLabel = "そのた_「あそびかた」ボタン";
constexpr const char* kBackLabel = "そのた_「もどる」ボタン";

// One state of a toggle. It has the same picture pressed and unpressed and no callback of its own,
// since the toggle that holds it carries the callback.
engine::MenuItemImage* imageItem(const char* image, int tag) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(image, image);
    item->setTag(tag);
    return item;
}

// An inactive text item in the screen's font and colour.
engine::MenuItemLabel* textItem(const char* text, float size) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    label->setColor(kTextColor);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(label);
    item->setDisabledColor(kTextColor);
    // The text sits in a menu only to be aligned with the items beside it; disabled, it cannot
    // take a press.
    item->setEnabled(false);
    return item;
}

// The level of the dog in `slot`, whose music the music switch restarts.
int levelOfSlot(int slot) {
    const DogSlot* dog = DogSlot::find(slot);
    // `dog->level` selects a getter of the store, which is then called on the instance. The
    // parentheses are needed because a call binds tighter than `->*`. A slot without a DogSlot
    // gives level 0.
    return dog ? (UserDefalutUtil::getInstance()->*dog->level)() : 0;
}

}  // namespace

// The fields are filled by position, so the order here must follow SwitchRow: text, menu tag, ON
// toggle and its two items, OFF toggle and its two items, spacing, label, then getter, setter and
// action. Swapping the two toggle tags would still compile.
const SettingScene::SwitchRow SettingScene::kBgmRow = {
    "BGM",
    kBgmRowTag,
    6,
    {2, 3},
    7,
    {4, 5},
    50,
    "そのた_「BGM」ボタン",
    &UserDefalutUtil::getBGM_ToggleSW,
    &UserDefalutUtil::saveToBGM_toggleSW,
    &SettingScene::doChangeIsBgm_toggle,
};
// Tags run on from row to row: the music row uses 2 to 8, this one 9 to 15, the replay menus 16
// and 17, the hunger row 18 to 24 and the game row 25 to 31. Within a row the sub-items come first
// and the menu last.
const SettingScene::SwitchRow SettingScene::kSoundRow = {
    "効果音",
    kSoundRowTag,
    13,
    {9, 10},
    14,
    {11, 12},
    50,
    "そのた_「効果音」ボタン",
    &UserDefalutUtil::getSound_ToggleSW,
    &UserDefalutUtil::saveToSound_toggleSW,
    &SettingScene::doChangeIsSound_toggle,
};
const SettingScene::SwitchRow SettingScene::kSatietyRow = {
    "まんぷく度",
    kSatietyRowTag,
    22,
    {18, 19},
    23,
    {20, 21},
    45,
    "そのた_「つうち_まんぷく度」ボタン",
    &UserDefalutUtil::getSatietyNotification_ToggleSW,
    &UserDefalutUtil::saveToSatietyNotification_toggleSW,
    &SettingScene::doChangeIsSatietyNotification_toggle,
};
const SettingScene::SwitchRow SettingScene::kGameRow = {
    "げいむ",
    kGameRowTag,
    29,
    {25, 26},
    30,
    {27, 28},
    45,
    "そのた_「つうち_げいむ」ボタン",
    &UserDefalutUtil::getGameNotifiation_ToggleSW,
    &UserDefalutUtil::saveToGameNotification_toggleSW,
    &SettingScene::doChangeIsGameNotification_toggle,
};

engine::Scene* SettingScene::createSttingScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

SettingScene* SettingScene::create() {
    return engine::createNode<SettingScene>();
}

bool SettingScene::init() {
    if (!Layer::init()) return false;
    crateSettingBgmWithSoundToTitle();
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // A false getIsMiniGame means the lock is still running. Only then is the remaining time
    // loaded and the timer started; otherwise lockSecondsLeft stays 0 and no notice is raised from
    // here.
    if (!store->getIsMiniGame()) {
        lockSecondsLeft = store->getMiniGameTime();
        schedule(&SettingScene::updateMiniGameLimitSettingScene, 1.0f);
    }
    return true;
}

void SettingScene::onEnter() {
    Layer::onEnter();
    // Sent on entering rather than from init, so a layer that is built but not shown is not
    // counted as a view.
    GoogleAnalyticsManager::sendAppView(kScreenName);
}

// Positions are chained: a heading is placed from the centre or from the first heading, and a row
// from the heading or row above it. Moving one therefore moves those derived from it, while the
// last two headings take their height from the centre and stay put.
void SettingScene::crateSettingBgmWithSoundToTitle() {
    const Vec2 c = engine::Director::getInstance()->getVisibleCentre();

    engine::Sprite* background = engine::Sprite::create("z_bs.png");
    background->setPosition(c);
    addChild(background, 0, kBackgroundTag);
    engine::Sprite* title = engine::Sprite::create("s_Title.png");
    title->setPosition(c.x, c.y + 355);
    background->addChild(title);
    engine::Sprite* board = engine::Sprite::create("m_bs.png");
    board->setPosition(c.x, c.y - 30);
    background->addChild(board, 0, kBoardTag);

    const engine::Menu* settings = addHeading(board, "せってい", c.x - 150, c.y + 80);
    // With the centre at (0, 0) this heading is at (-150, 80), which puts the music row at (50,
    // 30) and the effects row at (30, -40).
    const Vec2 h1 = settings->getPosition();
    const Vec2 bgm = addSwitchRow(board, kBgmRow, h1.x + 200, h1.y - 50)->getPosition();
    addSwitchRow(board, kSoundRow, bgm.x - 20, bgm.y - 70);

    // In the same terms this heading is at (-170, -110), the hunger row at (10, -170) and the game
    // row at (40, -240).
    const Vec2 h2 = addHeading(board, "つうち", h1.x - 20, h1.y - 190)->getPosition();
    const Vec2 satiety = addSwitchRow(board, kSatietyRow, h2.x + 180, h2.y - 60)->getPosition();
    addSwitchRow(board, kGameRow, satiety.x + 30, satiety.y - 70);

    const Vec2 h3 = addHeading(board, "はじまり", h1.x, c.y - 310)->getPosition();
    // The menu tag is what lets replayTitle find this button again and disable it.
    addReplayButton(board, kOpeningMenuTag, h3.x + 260, h3.y - 50, &SettingScene::showFirstView);
    const Vec2 h4 = addHeading(board, "あそびかた", h1.x + 20, c.y - 400)->getPosition();
    addReplayButton(board, kHowToPlayMenuTag, h4.x + 240, h4.y - 80, &SettingScene::showHowToPlay);

    engine::MenuItemImage* back = engine::MenuItemImage::create(
        kBackImage, kBackImage, [this](engine::Ref*) { closeToMiniGameScene(); });
    engine::Menu* backMenu = engine::Menu::create(back);
    backMenu->setPosition(c.x - 180, c.y - 500);
    board->addChild(backMenu);
}

engine::Menu* SettingScene::addHeading(engine::Node* board, const char* text, float x, float y) {
    engine::MenuItemSprite* marker = engine::MenuItemSprite::create(
        engine::Sprite::create("z_infoTitle.png"), engine::Sprite::create("z_infoTitle.png"));
    // The marker is decoration; as an enabled item it would react to touches.
    marker->setEnabled(false);
    engine::Menu* menu = engine::Menu::create(marker, textItem(text, kHeadingTextSize));
    menu->alignItemsHorizontallyWithPadding(kHeadingSpacing);
    menu->setPosition(x, y);
    board->addChild(menu);
    return menu;
}

// Creates the toggles from `row`, brings them to the stored setting and returns the menu, whose
// position the caller uses to place the next row.
engine::Menu* SettingScene::addSwitchRow(engine::Node* board, const SwitchRow& row, float x, float y) {
    const auto action = row.action;
    // Captures the member pointer by value, so the callback does not depend on the `row` reference
    // after this method returns. Both toggles share it, and the handler tells them apart by tag.
    auto press = [this, action](engine::Ref* sender) { (this->*action)(sender); };
    engine::MenuItemToggle* on = engine::MenuItemToggle::createWithCallback(
        press, {imageItem(kOnLit, row.onItemTags[0]), imageItem(kOnDark, row.onItemTags[1])});
    on->setTag(row.onTag);
    // The pictures are listed dark first, the reverse of the ON toggle. Index 0 thus shows ON lit
    // and OFF dark, and index 1 shows ON dark and OFF lit.
    engine::MenuItemToggle* off = engine::MenuItemToggle::createWithCallback(
        press, {imageItem(kOffDark, row.offItemTags[0]), imageItem(kOffLit, row.offItemTags[1])});
    off->setTag(row.offTag);

    // 1 is on, 0 is off; anything else shows as on.
    const int value = (UserDefalutUtil::getInstance()->*row.load)();
    // Index and stored value run opposite ways: a stored 1 selects index 0, and a stored 0 selects
    // index 1.
    const unsigned index = value == 0 ? kOffIndex : kOnIndex;
    on->setSelectedIndex(index);
    off->setSelectedIndex(index);

    engine::Menu* menu = engine::Menu::create(textItem(row.text, kRowTextSize), on, off);
    menu->alignItemsHorizontallyWithPadding(row.spacing);
    menu->setPosition(x, y);
    board->addChild(menu, 0, row.menuTag);
    return menu;
}

// The button is a toggle whose two states look alike, so the index flips on a press without any
// visible change, and no handler reads it.
void SettingScene::addReplayButton(engine::Node* board, int menuTag, float x, float y,
                                   void (SettingScene::*action)(engine::Ref*)) {
    engine::MenuItemToggle* button = engine::MenuItemToggle::createWithCallback(
        [this, action](engine::Ref* sender) { (this->*action)(sender); },
        {engine::MenuItemImage::create(kReplayImage, kReplayImage),
         engine::MenuItemImage::create(kReplayImage, kReplayImage)});
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(x, y);
    board->addChild(menu, 0, menuTag);
}

// Walks from the layer through background and board by tag. A missing step, or a child that is not
// a Menu, gives null, so callers must check the result.
engine::Menu* SettingScene::getRowMenu(int menuTag) const {
    engine::Node* background = getChildByTag(kBackgroundTag);
    engine::Node* board = background ? background->getChildByTag(kBoardTag) : nullptr;
    return board ? dynamic_cast<engine::Menu*>(board->getChildByTag(menuTag)) : nullptr;
}

void SettingScene::flipSwitch(engine::Ref* sender, const SwitchRow& row,
                              const std::function<void(unsigned)>& beforeStore,
                              const std::function<void(unsigned)>& afterStore) {
    // Sent before the sender is checked, so the press is reported even when nothing is switched
    // afterwards.
    GoogleAnalyticsManager::sendEvent(kScreenName, row.analyticsLabel);
    auto* pressed = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (!pressed) return;
    const int tag = pressed->getTag();
    const unsigned index = pressed->getSelectedIndex();
    engine::Menu* menu = getRowMenu(row.menuTag);
    // Played before `beforeStore` and before the setting is saved. For the effects switch this
    // means the click starts first and the stop comes after it, while the store still holds the
    // old value.
    SoundRoutine::getInstance()->playSoundEffect();
    // Nothing has been stored yet at this point, so an unknown tag or a missing menu leaves the
    // setting as it was.
    if ((tag != row.onTag && tag != row.offTag) || !menu) return;

    auto* other =
        dynamic_cast<engine::MenuItemToggle*>(menu->getChildByTag(tag == row.onTag ? row.offTag : row.onTag));
    if (!other) return;
    // Runs while the store still holds the old setting; `afterStore` runs once the new one is in
    // place. Either may be empty.
    if (beforeStore) beforeStore(index);
    // The other toggle still shows the index both shared before the press:
    // 0 (on) becomes the stored 0 (off), and 1 (off) the stored 1 (on).
    const unsigned previous = other->getSelectedIndex();
    // Must follow the read of `previous`. Switching off moves the pressed toggle from 0 to 1 while
    // the other still has 0, and that 0 is stored; read after this line it would be 1, which loads
    // as on.
    other->setSelectedIndex(index);
    (UserDefalutUtil::getInstance()->*row.save)(static_cast<int>(previous));
    if (afterStore) afterStore(index);
}

void SettingScene::doChangeIsBgm_toggle(engine::Ref* sender) {
    flipSwitch(
        sender, kBgmRow,
        [](unsigned index) {
            // The music is stopped before the off value is saved.
            if (index == kOffIndex) SoundRoutine::getInstance()->doStopBGM();
        },
        [](unsigned index) {
            // Music starts only after the on value is saved, so whatever doPlayBGM may read from
            // the store is already current.
            if (index != kOnIndex) return;
            // The music of the dog on show, by that dog's own level.
            const int slot = UserDefalutUtil::getInstance()->getBackScreen();
            SoundRoutine::getInstance()->doPlayBGM(levelOfSlot(slot), slot);
        });
}

void SettingScene::doChangeIsSound_toggle(engine::Ref* sender) {
    flipSwitch(
        sender, kSoundRow,
        [](unsigned index) {
            if (index == kOffIndex) SoundRoutine::getInstance()->stopSoundEffect();
        },
        nullptr);
}

// Without hooks, a press changes just the two toggles and the stored value, besides the usual
// click and analytics event.
void SettingScene::doChangeIsSatietyNotification_toggle(engine::Ref* sender) {
    flipSwitch(sender, kSatietyRow, nullptr, nullptr);
}

void SettingScene::doChangeIsGameNotification_toggle(engine::Ref* sender) {
    flipSwitch(sender, kGameRow, nullptr, nullptr);
}

void SettingScene::showFirstView(engine::Ref*) {
    replayTitle(true, kOpeningLabel);
}

void SettingScene::showHowToPlay(engine::Ref*) {
    replayTitle(false, kHowToPlayLabel);
}

// Shared by both replay buttons; `opening` picks the part of the title to show.
void SettingScene::replayTitle(bool opening, const char* analyticsLabel) {
    GoogleAnalyticsManager::sendEvent(kScreenName, analyticsLabel);
    for (int tag :
         {kBgmRowTag, kSoundRowTag, kSatietyRowTag, kGameRowTag, kOpeningMenuTag, kHowToPlayMenuTag}) {
        // The title is a child of this layer, not a new scene, so these menus would otherwise
        // still take touches beneath it.
        if (engine::Menu* menu = getRowMenu(tag)) menu->setEnabled(false);
    }
    TitleScene* title = TitleScene::create();
    // Set after create() has returned, so TitleScene cannot use it during its own init, but before
    // addChild, so it is in place when the title enters.
    title->showOpening = opening;
    addChild(title);
    SoundRoutine::getInstance()->playSoundEffect();
}

void SettingScene::closeToMiniGameScene() {
    GoogleAnalyticsManager::sendEvent(kScreenName, kBackLabel);
    Director::getInstance()->replaceScene(
        engine::TransitionCrossFade::create(kBackSeconds, GameScene::createScene()));
    SoundRoutine::getInstance()->playSoundEffect();
}

void SettingScene::updateMiniGameLimitSettingScene(float) {
    // tick works on lockSecondsLeft through the pointer and returns true when the countdown is
    // over.
    if (!MiniGameLockCountdown::tick(&lockSecondsLeft)) return;
    // Stopping the timer first ensures the notice is raised once and not again a second later.
    unschedule(&SettingScene::updateMiniGameLimitSettingScene);
    testImageSettingScene();
}

void SettingScene::testImageSettingScene() {
    MiniGameLockCountdown::showNotice(this, kNoticeTag, kNoticePanelTag, kNoticeButtonTag,
                                      [this](engine::Ref*) { removeTestImageSettingScene(); });
}

void SettingScene::removeTestImageSettingScene() {
    engine::AudioEngine::getInstance()->playEffect(kNoticeCloseSound, false);
    // Removes the notice by the same tag that testImageSettingScene hands to showNotice; the two
    // must stay equal.
    removeChildByTag(kNoticeTag);
}
