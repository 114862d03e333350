/*
 * Builds the collection book, runs its detail panel and keeps the mini-game lock counting. The
 * stored collection is copied into unlocked_ once, during init, and the grid is built from that
 * copy, so a form reached later shows only in a new layer. Pressing an open entry puts up a
 * dimming layer, a touch blocker and a growing panel; closing shrinks the panel, and closeCallFunc
 * takes all three away when the shrinking has ended. These nodes are found again by tag, not by
 * stored pointers, so the code counts on one open panel at a time.
 */
#include "game/scenes/zukan/ZukanScene.h"

#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/EaseInOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/bridge/AdManager.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/sound/SoundRoutine.h"
#include "game/ui/MiniGameLockCountdown.h"
#include "game/ui/NoTouchLayer.h"
#include "game/ui/NoticeDialog.h"

using engine::Vec2;

namespace {

constexpr const char* kScreenName = "ずかん画面";
constexpr const char* kFont = "nukamiso";
constexpr engine::Color3B kPanelTextColor{0, 0, 0};
constexpr float kGridSpacing = 40;
constexpr float kFirstRowDy = 260;
constexpr float kRowStep = 125;
constexpr float kTextWidth = 500;

// The panel's grow and shrink: a pause of 0.3 s (a move onto its own
// position), up to 1.5 and to `finalScale`, then `done`.
engine::FiniteTimeAction* panelAction(engine::Node* panel, float finalScale, engine::FiniteTimeAction* done) {
    // The pause takes the panel's position at the moment of this call, so the panel must be placed
    // first. The whole run lasts 0.3 + 0.5 + 0.5 = 1.3 s, and `done` starts only after the final
    // scale is reached.
    return engine::Sequence::create(
        engine::MoveTo::create(0.3f, panel->getPosition()), engine::ScaleTo::create(0.5f, 1.5f),
        engine::EaseInOut::create(engine::ScaleTo::create(0.5f, finalScale), 1.0f), done);
}

}  // namespace

engine::Scene* ZukanScene::createZukanScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

ZukanScene* ZukanScene::create() {
    return engine::createNode<ZukanScene>();
}

bool ZukanScene::init() {
    if (!Layer::init()) return false;
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const UserDefalutUtil::BoolMap collection = store->getUserEvolutionCollection();
    // Entry 1 is left out because isUnlocked answers for it without the array. An entry missing
    // from the map and one stored as false both stay locked. This loop must run before
    // setZukanObject, whose grid reads the result.
    for (int entry = 2; entry <= kEntries; ++entry) {
        const auto found = collection.find(entry);
        unlocked_[static_cast<std::size_t>(entry)] = found != collection.end() && found->second;
    }
    setZukanObject();
    // With the mini game already open no timer is started and lockSecondsLeft_ stays 0.
    if (!store->getIsMiniGame()) {
        lockSecondsLeft_ = store->getMiniGameTime();
        schedule(&ZukanScene::updateMiniGameLimitZukanScene, 1.0f);
    }
    return true;
}

// The view is reported on entering the stage, not in init, so a book that is built but not shown
// is not counted.
void ZukanScene::onEnter() {
    Layer::onEnter();
    GoogleAnalyticsManager::sendAppView(kScreenName);
}

bool ZukanScene::isUnlocked(int entry) const {
    if (entry == 1) return true;
    // Keeps the array index within 0 to 20: asking for entry 0 or 21 gives false instead of
    // reading outside the array.
    if (entry < 1 || entry > kEntries) return false;
    return unlocked_[static_cast<std::size_t>(entry)];
}

void ZukanScene::setZukanObject() {
    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    engine::Sprite* background = engine::Sprite::create("z_bs.png");
    background->setPosition(centre);
    addChild(background);

    engine::Sprite* title = engine::Sprite::create("zukan_title.png");
    // The title hangs under the background, so this point is read in the background's own space,
    // although it is worked out from the background's place in the layer.
    title->setPosition(background->getPositionX(), background->getPositionY() + 355);
    background->addChild(title);

    setZukan();

    // The buttons call this layer without holding it: they are part of its tree.
    engine::Menu* back = engine::Menu::create({engine::MenuItemImage::create(
        "z_back.png", "z_back.png", [this](engine::Ref* sender) { backToGameScene(sender); })});
    back->setPosition(background->getPositionX() - 200, background->getPositionY() - 340);
    addChild(back);
}

void ZukanScene::setZukan() {
    const UserDefalutUtil::NameMap icons = UserDefalutUtil::getInstance()->getZukanDictObject();
    auto iconOf = [&icons](int key) {
        const auto found = icons.find(key);
        // A key without an icon gives an empty image name and does not stop the grid from being
        // built.
        return found != icons.end() ? found->second : std::string();
    };
    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    Vec2 rowAt{centre.x, centre.y + kFirstRowDy};
    // `first` takes 1, 5, 9, 13 and 17, and the rows lie 260, 135, 10, -115 and -240 from the
    // centre. The inner loop does not test kEntries, so kEntries has to stay a multiple of
    // kEntriesPerRow; with 18 entries the last row would still get buttons 19 and 20, both locked.
    for (int first = 1; first <= kEntries; first += kEntriesPerRow) {
        std::vector<engine::MenuItem*> items;
        for (int entry = first; entry < first + kEntriesPerRow; ++entry) {
            const bool shown = isUnlocked(entry);
            // Icons are keyed by the plain entry number, the detail content by the button tag:
            // entry 3 has icon key 3 but tag 13.
            const std::string icon = iconOf(shown ? entry : kEmptyIconKey);
            engine::MenuItemImage* button = engine::MenuItemImage::create(
                icon, icon, [this](engine::Ref* sender) { openIsZukanView(sender); });
            button->setTag(kEntryTagBase + entry);
            button->setEnabled(shown);
            items.push_back(button);
        }
        engine::Menu* row = engine::Menu::createWithArray(items);
        row->alignItemsHorizontallyWithPadding(kGridSpacing);
        row->setPosition(rowAt);
        addChild(row);
        rowAt.y -= kRowStep;
    }
}

void ZukanScene::openIsZukanView(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The tag on the sender is the only thing that tells which entry was pressed, so a null sender
    // or one that is not a node ends here, before anything is reported or built.
    if (!button) return;
    const int tag = button->getTag();
    GoogleAnalyticsManager::sendEvent(kScreenName, "ずかん_「ずかん詳細」ボタン");
    SoundRoutine::getInstance()->playSoundEffect();

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(100, 100, 100, 255));
    dim->setCoversBands(true);
    addChild(dim, kZDimLayer, kTagDimLayer);
    dim->runAction(engine::FadeTo::create(1.0f, 128));

    // Keeps the grid and the back menu from answering while the panel is up. The close menu stays
    // usable because its priority, -130, comes ahead of the blocker's -129.
    addNotouchLayer();

    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    engine::Sprite* panel = engine::Sprite::create("z_infoSp.png");
    panel->setPosition(centre);
    addChild(panel, kZPanel, kTagPanel);
    // Starts at nothing so that the opening run has something to grow from; the children added
    // below grow along with the panel.
    panel->setScale(0);

    DogPlayer* dog = DogPlayer::createDogPlayer(tag, false);
    // Set before the dog is added: the panel already hangs in the layer, so addChild below can
    // bring the dog onto the stage at once.
    dog->setStartWalkingOnEnter(false);
    dog->doZukanDogAnimation(tag);
    dog->setPosition(centre.x, centre.y - 100);
    panel->addChild(dog, kZPanelDog, kTagPanelDog);

    engine::MenuItemImage* close =
        engine::MenuItemImage::create("z_infoClose.png", "z_infoClose.png",
                                      [this](engine::Ref* closeSender) { closeZukanSprite(closeSender); });
    close->setPosition(panel->getContentSize().width * 0.5f + 255, 690 - close->getContentSize().height);
    engine::Menu* closeMenu = engine::Menu::create({close});
    // With the menu at the panel's origin, the button position above counts directly in the
    // panel's space.
    closeMenu->setPosition(0, 0);
    closeMenu->setHandlerPriority(kCloseMenuPriority);
    closeMenu->setEnabled(true);
    panel->addChild(closeMenu, 0, kTagPanelClose);

    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    engine::Label* titleText = engine::Label::create(store->getZukanPlayerTitleDictObject(tag), kFont, 34);
    titleText->setColor(kPanelTextColor);
    // The menu serves as a layout here, placing the image, the title and the second image side by
    // side; none of the three items is given a handler.
    engine::Menu* titleRow = engine::Menu::create(
        {engine::MenuItemSprite::create(engine::Sprite::create("z_infoTitle.png"), nullptr),
         engine::MenuItemLabel::create(titleText),
         engine::MenuItemSprite::create(engine::Sprite::create("z_infoTitle.png"), nullptr)});
    titleRow->alignItemsHorizontallyWithPadding(10);
    titleRow->setPosition(centre.x - 10, centre.y - 300);
    panel->addChild(titleRow);

    // Wrapped to 500, then sized to the wrapped text itself.
    engine::Label* text = engine::Label::create(store->getZukanTextDictObject(tag), kFont, 24,
                                                engine::Size(kTextWidth, 0), engine::TextHAlignment::Left);
    text->setDimensions(text->getContentSize());
    text->setColor(kPanelTextColor);
    text->setPosition(centre.x - 10, centre.y - 430);
    panel->addChild(text, kZPanelText, kTagPanelText);

    panel->runAction(
        panelAction(panel, 1.0f, engine::CallFunc::create(this, &ZukanScene::openZukanCallFunc)));
}

// Only fills the `done` place that panelAction expects for the opening run.
void ZukanScene::openZukanCallFunc() {}

void ZukanScene::closeZukanSprite(engine::Ref*) {
    GoogleAnalyticsManager::sendEvent(kScreenName, "ずかん_「ずかん詳細とじる」ボタン");
    SoundRoutine::getInstance()->playSoundEffect();
    // This fade takes 1.0 s and the panel's run 1.3 s, so the dimming has faded out by the time
    // closeCallFunc removes its layer.
    if (engine::Node* dim = getChildByTag(kTagDimLayer)) dim->runAction(engine::FadeOut::create(1.0f));
    engine::Node* panel = getChildByTag(kTagPanel);
    if (!panel) return;
    if (auto* closeMenu = dynamic_cast<engine::Menu*>(panel->getChildByTag(kTagPanelClose))) {
        // A second press during the shrinking would start another closing run on the same panel.
        closeMenu->setEnabled(false);
    }
    panel->runAction(panelAction(panel, 0.0f, engine::CallFunc::create(this, &ZukanScene::closeCallFunc)));
}

void ZukanScene::closeCallFunc() {
    if (getChildByTag(kTagPanel)) {
        removeChildByTag(kTagPanel);
        removeChildByTag(kTagDimLayer);
    }
    // The blocker goes last and without regard to the panel, so the grid cannot be pressed before
    // the old panel is gone and is not left blocked when there is none.
    removeNoTouchLayer();
}

void ZukanScene::backToGameScene(engine::Ref*) {
    GoogleAnalyticsManager::sendEvent(kScreenName, "ずかん_「もどる」ボタン");
    // The scene is replaced, not pushed, so the next visit builds the book again from the stored
    // collection.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionCrossFade::create(1.0f, GameScene::createScene()));
    SoundRoutine::getInstance()->playSoundEffect();
    AdManager::getInstance()->hideCrossRoadIcon();
}

void ZukanScene::updateMiniGameLimitZukanScene(float) {
    if (!MiniGameLockCountdown::tick(&lockSecondsLeft_)) return;
    // The timer must stop here. The store now says the mini game is open, so another tick would
    // set the count to 0, lower it to -1, report the end again and put up a second notice.
    unschedule(&ZukanScene::updateMiniGameLimitZukanScene);
    testImageZukanScene();
}

void ZukanScene::testImageZukanScene() {
    // The notice can arrive while a detail is open. Its z-order 10 lies above the blocker's 8, and
    // its menu priority -133 comes before both -130 and -129, so OK still answers.
    MiniGameLockCountdown::showNotice(this, kTagGameNotice, kTagGameNoticePanel, kTagGameNoticeOk,
                                      [this](engine::Ref*) { removeTestImageZukanScene(); });
}

void ZukanScene::removeTestImageZukanScene() {
    engine::AudioEngine::getInstance()->playEffect("slider_get_pointItem.mp3", false);
    // Removing the colour layer takes the notice's panel, text and button with it; an open detail
    // panel is left as it is.
    removeChildByTag(kTagGameNotice);
}

void ZukanScene::addNotouchLayer() {
    NoTouchLayer::addTo(this);
}

void ZukanScene::removeNoTouchLayer() {
    NoTouchLayer::removeFrom(this);
}
