/*
 * Shows the opening and tutorial pictures one page at a time, turned by arrow buttons or swipes.
 * On the first visit init starts the story, which runs from the opening into the tutorial and
 * offers a skip button to the game; on other visits onEnter shows just one of the two sets, with a
 * back button to the settings. Every turn goes through doOpeningViewNextOrPrev, which blocks
 * arrows and swipes, moves the page counters, slides both pages and unblocks input when the new
 * one arrives. openingPage_ and tutorialPage_ hold the place, and tutorialPage_ is set to 0 while
 * the opening is showing.
 */
#include "game/scenes/title/TitleScene.h"

#include "engine/action/CallFunc.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/EaseBackIn.h"
#include "engine/action/EaseBounceIn.h"
#include "engine/action/FadeIn.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionSlideInL.h"
#include "engine/director/TransitionTurnOffTiles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/bridge/AdManager.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/setting/SettingScene.h"
#include "game/sound/SoundRoutine.h"

using engine::Director;
using engine::Vec2;

namespace {

constexpr const char* kMusic = "tutorial.mp3";
constexpr const char* kPreviousImage = "previousBtn.png";
constexpr const char* kNextImage = "nextBtn.png";
constexpr const char* kSkipImage = "skipBtn.png";
constexpr const char* kBackImage = "z_back.png";
constexpr const char* kBackgroundImage = "z_bs.png";
// The arrows darken while pressed.
const engine::Color3B kPressedTint{105, 105, 105};

}  // namespace

TitleScene* TitleScene::create() {
    return engine::createNode<TitleScene>();
}

engine::Scene* TitleScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

// Opening is tested first, so the special name applies to tutorial page 4 alone: opening page 4 is
// "opening4.png", tutorial page 4 "and_tutorial4.png", tutorial page 3 "tutorial3.png".
std::string TitleScene::pageImageName(int page, bool opening) {
    if (opening) return "opening" + std::to_string(page) + ".png";
    if (page == 4) return "and_tutorial4.png";
    return "tutorial" + std::to_string(page) + ".png";
}

// Both ad positions are requested at construction, ahead of init.
TitleScene::TitleScene() {
    AdManager::getInstance()->showAd(AdManager::kAdPosition0);
    AdManager::getInstance()->showAd(AdManager::kAdPosition1);
}

// Builds what all modes share, then the story if it is still due. Otherwise no page exists yet
// when this returns; onEnter adds it.
bool TitleScene::init() {
    if (!GestureLayer::init()) return false;
    setTouchEnabled(true);

    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    engine::Sprite* background = engine::Sprite::create(kBackgroundImage);
    background->setPosition(centre);
    addChild(background, kZBackground, kBackgroundTag);

    // Each mode begins on its first page, and updateArrows runs only after a turn, so the starting
    // state of the arrows is set here by hand.
    addArrowMenu(kPreviousImage, kPreviousItemTag, kPreviousMenuTag)->setVisible(false);
    addArrowMenu(kNextImage, kNextItemTag, kNextMenuTag);

    isStory_ = UserDefalutUtil::getInstance()->isGetFirstStory();
    if (!isStory_) return true;

    openingPage_ = 1;
    tutorialPage_ = 0;
    // With both flags false the opening leads on into the tutorial, and getNowSprites adds no back
    // button.
    openingOnly_ = false;
    tutorialOnly_ = false;
    // The story's music plays whatever the music switch says.
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    showFirstPage(getNowSprites(false, openingPage_, true));

    // Leads from the story to the game. The arrows do not: the next arrow disappears on the last
    // tutorial page.
    engine::MenuItemImage* skip = engine::MenuItemImage::create(
        kSkipImage, kSkipImage, [this](engine::Ref* sender) { pushGameScene(sender); });
    skip->setPosition(centre.x + 140, centre.y - 350);
    engine::Menu* skipMenu = engine::Menu::create(skip);
    skipMenu->setPosition(0, 0);
    addChild(skipMenu, kZSkip, kSkipMenuTag);
    return true;
}

// Makes one arrow in a menu of its own, so that each can be shown or hidden separately. The menu
// is returned for init to hide the previous arrow.
engine::Menu* TitleScene::addArrowMenu(const char* image, int itemTag, int menuTag) {
    // A second sprite of the same image, because the tint must not touch the normal state.
    engine::Sprite* pressed = engine::Sprite::create(image);
    pressed->setColor(kPressedTint);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::Sprite::create(image), pressed, nullptr,
        [this](engine::Ref* sender) { doOpeningViewNextOrPrev(sender, "", 0); });
    item->setTag(itemTag);
    // Against the left (previous) or right (next) edge of the visible area.
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float half = item->getContentSize().width * 0.5f;
    // Half the width is kept inside the edge so the whole button shows. With origin 0, a visible
    // width of 640 and a button 80 wide, next sits at 600 and previous at 40.
    const float x = itemTag == kNextItemTag ? origin.x + visible.width - half : origin.x + half;
    item->setPosition(x, (origin.y + visible.height) * 0.5f);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(0, 0);
    addChild(menu, kZArrows, menuTag);
    return menu;
}

// isStory_ was read in init. If set, the first page is already there and only the flag is used up;
// if not, the mode is chosen and its first page added now.
void TitleScene::onEnter() {
    GestureLayer::onEnter();
    if (isStory_) {
        // The story counts as seen from here: leaving the application during
        // the opening starts the game next time.
        isStory_ = false;
        UserDefalutUtil::getInstance()->saveToIsFirstStory(false);
    } else {
        initWithOtherShowOpeningOrShowTutorial();
    }
}

// Exactly one of the two mode flags becomes true. Flags and counters must be set before
// currentPageSprite, which reads them to pick the picture and to decide on the back button.
void TitleScene::initWithOtherShowOpeningOrShowTutorial() {
    openingOnly_ = showOpening;
    tutorialOnly_ = !showOpening;
    openingPage_ = 1;
    tutorialPage_ = showOpening ? 0 : 1;
    showFirstPage(currentPageSprite());
}

// Used for the first page only, which fades in where later ones slide. kPageTag marks it as the
// page the next turn moves out.
void TitleScene::showFirstPage(engine::Sprite* page) {
    page->setPosition(engine::Director::getInstance()->getVisibleCentre());
    addChild(page, kZPage, kPageTag);
    page->runAction(engine::FadeIn::create(kPageFadeSeconds));
}

// Returns a sprite without a parent; the caller positions and adds it. As a side effect it may
// create the back button.
engine::Sprite* TitleScene::getNowSprites(bool withBack, int page, bool opening) {
    engine::Sprite* sprite = engine::Sprite::create(pageImageName(page, opening));
    engine::Node* background = getChildByTag(kBackgroundTag);
    // One back menu for the whole visit: every page of these modes asks for it.
    if (withBack && (openingOnly_ || tutorialOnly_) && background &&
        !background->getChildByTag(kBackMenuTag)) {
        const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
        engine::MenuItemImage* back = engine::MenuItemImage::create(
            kBackImage, kBackImage, [this](engine::Ref*) { pushIsSettingScene(); });
        back->setPosition(centre.x - 180, centre.y - 340);
        engine::Menu* menu = engine::Menu::create(back);
        menu->setPosition(0, 0);
        // Hung on the background rather than on the page, so it stays in place when pages slide
        // away.
        background->addChild(menu, 0, kBackMenuTag);
    }
    return sprite;
}

engine::Sprite* TitleScene::currentPageSprite() {
    const bool withBack = openingOnly_ || tutorialOnly_;
    if (onTutorialPage()) return getNowSprites(withBack, tutorialPage_, false);
    return getNowSprites(withBack, openingPage_, true);
}

// In the story the first tutorial page does not count as first, since the opening lies before it.
bool TitleScene::isFirstPage() const {
    if (tutorialOnly_) return tutorialPage_ <= 1;
    return !onTutorialPage() && openingPage_ <= 1;
}

// In the story the last opening page is not an end, as the tutorial follows it.
bool TitleScene::isLastPage() const {
    if (openingOnly_) return openingPage_ >= kOpeningPages;
    return onTutorialPage() && tutorialPage_ >= kTutorialPages;
}

// Has no upper limit for tutorial pages and would step from the opening into the tutorial even in
// opening-only mode. Callers rely on the next arrow being hidden on the last page.
void TitleScene::stepForward() {
    if (onTutorialPage()) {
        ++tutorialPage_;
    } else if (openingPage_ < kOpeningPages) {
        ++openingPage_;
        tutorialPage_ = 0;
    } else {
        tutorialPage_ = 1;
    }
}

// Likewise has no lower limit: the hidden previous arrow keeps it from being called on a first
// page.
void TitleScene::stepBackward() {
    if (!onTutorialPage()) {
        --openingPage_;
    } else if (tutorialPage_ == 1 && !tutorialOnly_) {
        // From the first tutorial page back into the opening: past its end,
        // then one step back onto its last page.
        openingPage_ = kOpeningPages + 1;
        tutorialPage_ = 0;
        --openingPage_;
    } else {
        --tutorialPage_;
    }
}

// Must run after the counters have moved. Visibility is more than looks here, because didSwipe
// reads it as permission to turn.
void TitleScene::updateArrows() {
    if (engine::Node* previous = getChildByTag(kPreviousMenuTag)) previous->setVisible(!isFirstPage());
    if (engine::Node* next = getChildByTag(kNextMenuTag)) next->setVisible(!isLastPage());
}

// Covers the two arrows and swipes. The skip and back menus are not included and stay enabled
// during a turn.
void TitleScene::setMenusEnabled(bool enabled) {
    for (int tag : {kPreviousMenuTag, kNextMenuTag}) {
        if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(tag))) menu->setEnabled(enabled);
    }
    setTouchEnabled(enabled);
}

// The sender's tag wins when there is one, as with the arrows; swipes pass null and give the
// direction as a number. The text argument is ignored.
void TitleScene::doOpeningViewNextOrPrev(engine::Ref* sender, const std::string&, int directionNumber) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int direction = node ? node->getTag() : directionNumber;
    // Tested before input is switched off, so an unknown direction leaves the arrows enabled.
    if (direction != kNextItemTag && direction != kPreviousItemTag) return;
    const bool forward = direction == kNextItemTag;

    setMenusEnabled(false);
    SoundRoutine::getInstance()->playSoundEffect();

    // Fetched before the new page gets the same tag, so this is surely the outgoing one.
    engine::Node* current = getChildByTag(kPageTag);
    if (!current) return;

    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size pageSize = current->getContentSize();
    const float y = current->getPositionY();

    // A forward turn pushes the old page out to the left, a backward turn to the right. With
    // origin 0 and both widths 640, it ends at x -640 or 1280.
    const Vec2 out = forward ? Vec2{origin.x - pageSize.width, y} : Vec2{visible.width + pageSize.width, y};
    current->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(kTurnSeconds, out)),
        engine::CallFuncN::create([this](engine::Node* page) { callToFunc(page); })));

    // The counters move before currentPageSprite is called, since it builds the page they point
    // to.
    if (forward) {
        stepForward();
    } else {
        stepBackward();
    }
    engine::Sprite* page = currentPageSprite();
    // The new page starts on the side opposite to the old one's exit, using the old page's width
    // for the distance.
    page->setPosition(forward ? Vec2{visible.width + pageSize.width, y} : Vec2{origin.x - pageSize.width, y});
    addChild(page, kZPage);
    updateArrows();

    // Both pages carry this tag while they slide. With arrows and swipes off, no second turn looks
    // it up in that time.
    page->setTag(kPageTag);
    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    // Pages begin at the centre height and keep it, so both targets come to the same point.
    const Vec2 target = forward ? centre : Vec2{centre.x, y};
    page->runAction(
        engine::Sequence::create(engine::EaseBounceIn::create(engine::MoveTo::create(kTurnSeconds, target)),
                                 engine::CallFunc::create([this] { newCallToFunc(); })));
}

// Ends the block set at the start of a turn, once the new page has arrived. Hidden arrows are
// enabled too but remain hidden.
void TitleScene::newCallToFunc() {
    setMenusEnabled(true);
}

// Receives the node that ran the action, the outgoing page, so no lookup by the shared tag is
// needed.
void TitleScene::callToFunc(engine::Node* page) {
    if (page) page->removeFromParentAndCleanup(true);
}

// A swipe to the right goes back and one to the left goes on, as if dragging the page. Each needs
// its arrow visible, which applies the same page limits as the buttons.
void TitleScene::didSwipe(engine::SwipeDirection direction, float, float) {
    if (direction == engine::SwipeDirection::Right) {
        engine::Node* previous = getChildByTag(kPreviousMenuTag);
        if (previous && previous->isVisible()) doOpeningViewNextOrPrev(nullptr, "LEFT", kPreviousItemTag);
    } else if (direction == engine::SwipeDirection::Left) {
        engine::Node* next = getChildByTag(kNextMenuTag);
        if (next && next->isVisible()) doOpeningViewNextOrPrev(nullptr, "RIGHT", kNextItemTag);
    }
}

void TitleScene::pushGameScene(engine::Ref*) {
    // Hidden first, so the button is not on show while the transition runs.
    if (engine::Node* skip = getChildByTag(kSkipMenuTag)) skip->setVisible(false);
    Director::getInstance()->replaceScene(
        engine::TransitionTurnOffTiles::create(kLeaveSeconds, GameScene::createScene()));
    SoundRoutine::getInstance()->playSoundEffect();
}

void TitleScene::pushIsSettingScene() {
    // The back menu is a child of the background, hence the lookup in two steps. It does not exist
    // in the story, where this leaves nothing to hide.
    if (engine::Node* background = getChildByTag(kBackgroundTag)) {
        if (engine::Node* back = background->getChildByTag(kBackMenuTag)) back->setVisible(false);
    }
    Director::getInstance()->replaceScene(
        engine::TransitionSlideInL::create(kLeaveSeconds, SettingScene::createSttingScene()));
    SoundRoutine::getInstance()->playSoundEffect();
}
