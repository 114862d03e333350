// The evolution show of the game screen: flash, the new form's picture with
// stars, the bonus dialog, and at level 8 the choice to start over.

#include <cstdio>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/bridge/ReviewManager.h"
#include "game/model/DogLineage.h"
#include "game/model/DogSlot.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/DogPlayer2.h"
#include "game/scenes/game/DogPlayer3.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/scenes/game/GameScene.h"
#include "game/sound/SoundRoutine.h"

namespace {

constexpr engine::Color3B kDialogTextColor{1, 1, 1};
constexpr engine::Color4B kDialogGrey{200, 200, 200, 255};
constexpr engine::Color4B kRestartGrey{100, 100, 100, 255};
constexpr engine::GLubyte kHalfOpacity = 128;
// An index for getCurrencyDictObject, not an amount. The bonus dialog spells out 500 in its own
// text, so a change here needs a change there too.
constexpr int kEvolutionBonusPayout = 3;  // 500 meal tickets
constexpr int kReviewLevel = 7;
// At this level the show waits for a press instead of ending by itself, and a choice replaces the
// bonus dialog. bookMeal tests the same level as a literal 8, so the two have to change together.
constexpr int kFinalLevel = 8;
constexpr float kStarSeconds = 1.5f;
// Shared by the two menus that hang below the kTagNoTouch node: the close button at level 8 and
// the yes/no choice.
constexpr int kDialogMenuPriority = -130;

engine::Label* dialogLabel(const std::string& text) {
    engine::Label* label =
        engine::Label::create(text, "nukamiso", 35, engine::Size(0, 0), engine::TextHAlignment::Center);
    if (label) label->setColor(kDialogTextColor);
    return label;
}

// The pop-in of a bonus panel: a pause, up to 1.5, back to 1.0.
engine::FiniteTimeAction* popIn(engine::Node* panel) {
    // The pause is a move to the place where the panel already is. That place is read while the
    // action is built, so the panel must be positioned before popIn is called. The whole pop-in
    // takes 0.3 + 0.5 + 0.5 = 1.3 seconds.
    return engine::Sequence::create(engine::MoveTo::create(0.3f, panel->getPosition()),
                                    engine::ScaleTo::create(0.5f, 1.5f),
                                    engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 1.0f), 1.0f));
}

}  // namespace

// One image serves both states of the item. The tag lets a handler shared by several buttons tell
// them apart, as doLastSelect does. The result is null when the item can't be created.
engine::MenuItemImage* GameScene::button(const std::string& image, int tag,
                                         void (GameScene::*handler)(engine::Ref*)) {
    // The screen owns its dialogs, so the items call it without holding it.
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        image, image, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (item) item->setTag(tag);
    return item;
}

// Each call adds a layer of its own, so the four calls made during one evolution overlap rather
// than replace each other.
void GameScene::addFlashLayer(float seconds) {
    engine::LayerColor* flash = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (!flash) return;
    addChild(flash, kZEffect);
    flash->runAction(engine::FadeTo::create(seconds, kHalfOpacity));
    flash->runAction(engine::FadeOut::create(seconds));
}

// Reads the stored count afresh, so it has to run after saveToCurrencyPoint to show a new amount.
// Without the progress layer or its text it does nothing.
void GameScene::refreshTicketLabel() {
    engine::Node* bars = getChildByTag(kTagProgressLayer);
    auto* label =
        bars ? dynamic_cast<engine::Label*>(bars->getChildByTag(ExProgressLayer::kTagTicketText)) : nullptr;
    if (!label) return;
    // With a 32-bit int and UTF-8 text the longest result is 17 bytes: two spaces, 11 characters
    // of number, three bytes for the counter sign and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, " %d 枚", UserDefalutUtil::getInstance()->getCurrencyValue());
    label->setString(text);
}

// The walk method has a different name in each dog class, so the type of the node on show picks
// the call. With no dog on show all three casts give null and nothing happens.
void GameScene::walkDogOnShow() {
    engine::Node* dog = dogOnShow();
    if (auto* first = dynamic_cast<DogPlayer*>(dog)) {
        first->walkRandForDogAnimation(0);
    } else if (auto* second = dynamic_cast<DogPlayer2*>(dog)) {
        second->walkRandForDogAnimation2(0);
    } else if (auto* third = dynamic_cast<DogPlayer3*>(dog)) {
        third->walkRandForDogAnimation3(0);
    }
}

// Entered from bookMeal once the experience reaches the threshold, with isDogReady already false
// and the fetch tick stopped. The new level, form and bonus are all saved here at once; the
// picture, its flight and the dialog then follow through action callbacks: showEvolutionDogImage,
// removeShowEvolutionDogImage, removeShow. Nothing that is saved depends on those callbacks being
// reached.
void GameScene::doChangeEvolutionToDogPlayer() {
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int slot = selectedSlot_;
    const DogSlot* ops = DogSlot::find(slot);
    if (!ops) return;

    addFlashLayer(2.0f);
    if (engine::Node* dog = dogOnShow()) dog->stopAllActions();
    if (store->getSound_ToggleSW()) {
        engine::AudioEngine::getInstance()->playEffect("shinka.mp3");
    } else {
        SoundRoutine::getInstance()->stopSoundEffect();
    }
    addFlashLayer(1.0f);

    const UserDefalutUtil::IntMap params = (store->*ops->parameters)();
    const int level = saturatingAdd((store->*ops->level)(), 1);
    (store->*ops->saveLevel)(level);

    // Left non-const because current[1] uses operator[], which adds an empty entry 1 when the map
    // has none.
    UserDefalutUtil::NameMap current = (store->*ops->frames)();
    const UserDefalutUtil::NameMap decided = store->doNowWalkDogSpriteFrame(level, params, current[1], slot);
    // When A and B leave the branch undecided the dog keeps the form it has.
    const UserDefalutUtil::NameMap next = DogLineage::keepCurrentWhenUndecided(decided, current);
    showEvolutionDogImage(next, level, slot);
    (store->*ops->saveFrames)(next);
    // A form without entry 1 goes into the collection as an empty name.
    auto stand = next.find(1);
    store->saveToUserCollection(level, stand != next.end() ? stand->second : std::string());

    (store->*ops->saveExperience)(0);
    // Comes after the level and the zeroed experience are saved, so that the bar is refreshed from
    // the state of the new level.
    if (progressLayer_) progressLayer_->updateEvolutionBarWithSatietyBar(slot);
    walkDogOnShow();
    SoundRoutine::getInstance()->doPlayBGM(level, slot);

    addFlashLayer(2.0f);
    addFlashLayer(3.0f);

    // The bonus is booked here and not by the dialog that announces it, so it's also paid at level
    // 8, where that dialog never opens. With 1200 tickets in hand and a payout of 500, 1700 are
    // saved.
    store->saveToCurrencyPoint(
        saturatingAdd(store->getCurrencyDictObject(kEvolutionBonusPayout), store->getCurrencyValue()));
    // The bonus dialog refreshes the count again later, but the evolution into level 8 shows none.
    refreshTicketLabel();
}

// The level decides how the picture leaves. Below 8 the last step of its sequence calls
// removeShowEvolutionDogImage; at 8 the sequence just ends, and the picture stays until its close
// button is pressed.
void GameScene::showEvolutionDogImage(std::map<int, std::string> frames, int level, int) {
    // Cleared only for the length of this call chain: bookMeal sets it to true as soon as
    // doChangeEvolutionToDogPlayer returns.
    evolvedInThisScreen_ = false;
    addNotouchLayer();
    engine::Node* blocker = getChildByTag(kTagNoTouch);
    engine::Sprite* picture =
        engine::Sprite::create(UserDefalutUtil::getInstance()->getEvolutionImage(std::move(frames), level));
    if (!blocker || !picture) return;
    const engine::Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    picture->setPosition(centre);
    picture->setScale(0.1f);
    // As a child of the blocker the picture goes away together with it. The tag is how
    // removeShowEvolutionDogImage finds the picture again.
    blocker->addChild(picture, 0, kTagEvolutionPicture);
    if (engine::ParticleSystemQuad* stars = engine::ParticleSystemQuad::create("Star.plist")) {
        stars->setDuration(kStarSeconds);
        stars->setPosition(picture->getPosition());
        picture->addChild(stars);
    }

    // The steps add up to 2.3 seconds: a hold of 0.3, then 1.5 for the jumps (the scaling beside
    // them is done after 0.5), then 0.5 to settle at normal size.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::MoveTo::create(0.3f, centre),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.5f),
                              engine::JumpTo::create(1.5f, centre, 80, 3)),
        engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 1.0f), 1.0f)};
    if (level != kFinalLevel) {
        steps.push_back(engine::CallFunc::create(this, &GameScene::removeShowEvolutionDogImage));
    }
    picture->runAction(engine::Sequence::createWithArray(steps));

    if (level == kFinalLevel) {
        engine::MenuItemImage* close = button("z_infoClose.png", -1, &GameScene::removeFromShowEvolImage);
        if (!close) return;
        const float width = picture->getContentSize().width;
        // These are coordinates inside the picture, because the menu is its child at (0, 0). A
        // picture 300 wide puts the button at x = 150 + 255 = 405. The button also grows and jumps
        // along with the picture.
        close->setPosition(width * 0.5f + 255, 700 - close->getContentSize().height);
        engine::Menu* menu = engine::Menu::create(close);
        menu->setPosition(0, 0);
        menu->setHandlerPriority(kDialogMenuPriority);
        picture->addChild(menu, 0, kTagEvolutionClose);
    }
}

void GameScene::removeFromShowEvolImage(engine::Ref* sender) {
    // One press flies the picture away; a second one would run the end twice.
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) {
        if (auto* menu = dynamic_cast<engine::Menu*>(item->getParent())) menu->setEnabled(false);
    }
    SoundRoutine::getInstance()->playSoundEffect();
    removeShowEvolutionDogImage();
}

// Reached from the picture's own sequence below level 8 and from the close button at level 8. If
// the picture is gone, the flight is skipped but removeShow still runs, so the screen doesn't stay
// blocked.
void GameScene::removeShowEvolutionDogImage() {
    engine::Node* blocker = getChildByTag(kTagNoTouch);
    engine::Node* picture = blocker ? blocker->getChildByTag(kTagEvolutionPicture) : nullptr;
    if (!picture) {
        removeShow();
        return;
    }
    // The level was already raised when the evolution began, so this reads the new one. At level 8
    // the player has just pressed close and waits only briefly; otherwise the picture closes by
    // itself and needs time to be seen.
    const float delay = levelOfSlot(selectedSlot_) == kFinalLevel ? 0.5f : 3.0f;
    const engine::Vec2 p = picture->getPosition();
    engine::BezierConfig curve;
    // The points are absolute positions worked out from p. From (320, 480) the curve bends towards
    // (520, 480) and ends at (460, 90).
    curve.controlPoint1 = p;
    curve.controlPoint2 = engine::Vec2(p.x + 200, p.y);
    curve.endPosition = engine::Vec2(p.x + 140, p.y - 390);
    // The steps in the spawn run side by side, so it lasts as long as its longest, 1.0 second.
    // With the shrinking after it, removeShow is called 4.5 seconds after this point below level 8
    // and 2.0 seconds after it at level 8.
    picture->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::EaseElasticIn::create(engine::BezierTo::create(1.0f, curve), 7.0f),
                              engine::ScaleTo::create(0.5f, 0.3f), engine::MoveTo::create(0.5f, p)),
        engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 0.0f), 1.0f),
        engine::CallFunc::create(this, &GameScene::removeShow)));
}

// Last step of the picture's show. Below level 8 the dog becomes ready at once, while the bonus
// dialog is still opening. At level 8 isDogReady stays false here, and the No answer in
// doLastSelect sets it.
void GameScene::removeShow() {
    removeNoTouchLayer();
    if (levelOfSlot(selectedSlot_) == kFinalLevel) {
        // The blocker that held the picture was just removed. The choice needs a new one, since
        // showLastEvolutionSelectImage hangs its layer on it and shows nothing without it.
        addNotouchLayer();
        showLastEvolutionSelectImage();
        return;
    }
    showEvolutionBonusDialog();
    UserDefalutUtil::getInstance()->isDogReady = true;
    // bookMeal stopped the tick when the evolution began. Food thrown before that would otherwise
    // lie there until the next throw.
    if (hasFoodOnScreen()) scheduleFetchTick();
}

// Builds a panel that closes itself: 1.3 seconds of pop-in and 2.0 of rest, then `close` is
// called. The tags must be the ones `close` passes to closeBonusPanel, which finds the nodes by
// them. Returns null, with nothing added, if the layer or the panel can't be created.
engine::Sprite* GameScene::showBonusPanel(int layerTag, int panelTag, const std::string& text,
                                          const std::string& ticketText, float padding,
                                          void (GameScene::*close)()) {
    engine::LayerColor* layer = engine::LayerColor::create(kDialogGrey);
    engine::Sprite* panel = engine::Sprite::create("sh_inAppChild.png");
    if (!layer || !panel) return nullptr;
    layer->setCoversBands(true);
    addChild(layer, kZDialog, layerTag);
    layer->runAction(engine::FadeTo::create(1.0f, kHalfOpacity));
    panel->setPosition(engine::Director::getInstance()->getVisibleCentre());
    // Starts at nothing so that the pop-in has something to grow from.
    panel->setScale(0);
    layer->addChild(panel, 0, panelTag);

    engine::Label* label = dialogLabel(text);
    label->setPosition(panel->getPositionX() - 90, panel->getPositionY() - 330);
    panel->addChild(label);
    addTicketRow(panel, label->getPosition(), ticketText, padding);

    refreshTicketLabel();
    panel->runAction(engine::Sequence::create(popIn(panel), engine::DelayTime::create(2.0f),
                                              engine::CallFunc::create(this, close)));
    return panel;
}

// A menu is used here for its horizontal layout; neither item gets a handler. The row sits 50
// below the text, so a text at (230, 150) puts it at (230, 100).
void GameScene::addTicketRow(engine::Node* panel, const engine::Vec2& textPosition,
                             const std::string& ticketText, float padding) {
    engine::MenuItemSprite* ticket = engine::MenuItemSprite::create(
        engine::Sprite::create("sh_foodTicket.png"), engine::Sprite::create("sh_foodTicket.png"));
    engine::MenuItemLabel* amount = engine::MenuItemLabel::create(dialogLabel(ticketText));
    engine::Menu* menu = engine::Menu::create(ticket, amount);
    menu->setPosition(textPosition.x, textPosition.y - 50);
    menu->alignItemsHorizontallyWithPadding(padding);
    panel->addChild(menu);
}

// Holds the panel for 0.3 seconds, shrinks it for 0.5 and then calls `done`, which has to remove
// the layer, as this method leaves it in place. If the panel isn't found, `done` isn't called
// either.
void GameScene::closeBonusPanel(int layerTag, int panelTag, void (GameScene::*done)()) {
    engine::Node* layer = getChildByTag(layerTag);
    engine::Node* panel = layer ? layer->getChildByTag(panelTag) : nullptr;
    if (!panel) return;
    panel->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.3f, panel->getPosition()),
                                 engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 0), 1.0f),
                                 engine::CallFunc::create(this, done)));
}

// Only announces the bonus, which doChangeEvolutionToDogPlayer has already paid. From opening to
// removeEvolutionLayer it takes 3.3 + 0.8 = 4.1 seconds without a press.
void GameScene::showEvolutionBonusDialog() {
    showBonusPanel(kTagEvolutionBonusLayer, kTagEvolutionBonusPanel, "進化ボーナスで", "500 枚はいったよ！！",
                   15, &GameScene::closeEvolutionBonusDialog);
}

void GameScene::closeEvolutionBonusDialog() {
    closeBonusPanel(kTagEvolutionBonusLayer, kTagEvolutionBonusPanel, &GameScene::removeEvolutionLayer);
}

void GameScene::removeEvolutionLayer() {
    if (getChildByTag(kTagEvolutionBonusLayer)) removeChildByTag(kTagEvolutionBonusLayer, true);
    // Asked only after the dialog is gone, and only for the evolution into level 7, as the saved
    // level is already the new one.
    if (levelOfSlot(selectedSlot_) == kReviewLevel) ReviewManager::getInstance()->showReview();
}

// Unlike the bonus panel this one has no timer and stays until a button is pressed. Both buttons
// share doLastSelect, which tells them apart by tag.
void GameScene::showLastEvolutionSelectImage() {
    engine::Node* blocker = getChildByTag(kTagNoTouch);
    engine::LayerColor* layer = engine::LayerColor::create(kDialogGrey);
    engine::Sprite* panel = engine::Sprite::create("sh_inAppChild.png");
    if (!blocker || !layer || !panel) return;
    layer->setCoversBands(true);
    blocker->addChild(layer, 1, kTagFinalLayer);
    layer->runAction(engine::FadeTo::create(1.0f, kHalfOpacity));
    panel->setPosition(engine::Director::getInstance()->getVisibleCentre());
    layer->addChild(panel, 0, kTagFinalPanel);

    engine::Label* label = dialogLabel("さいしょからはじめる？");
    label->setPosition(panel->getPositionX() - 90, panel->getPositionY() - 300);
    panel->addChild(label);
    engine::MenuItemImage* yes = button("sh_yesBtn.png", kTagFinalYes, &GameScene::doLastSelect);
    engine::MenuItemImage* no = button("sh_BignoBtn.png", kTagFinalNo, &GameScene::doLastSelect);
    engine::Menu* menu = engine::Menu::create(yes, no);
    menu->setPosition(panel->getPositionX() - 100, panel->getPositionY() - 480);
    menu->setHandlerPriority(kDialogMenuPriority);
    menu->alignItemsHorizontallyWithPadding(60);
    panel->addChild(menu);
}

// Only the kTagFinalNo tag keeps the dog as it is; any other sender takes the restart branch.
void GameScene::doLastSelect(engine::Ref* sender) {
    SoundRoutine::getInstance()->playSoundEffect();
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    const int slot = selectedSlot_;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button && button->getTag() == kTagFinalNo) {
        if (progressLayer_) {
            progressLayer_->updateEvolutionBarWithSatietyBar(slot);
            progressLayer_->updateProvisionalSatietyBar(slot);
        }
        removeNoTouchLayer();
        store->isDogReady = true;
        if (hasFoodOnScreen()) scheduleFetchTick();
    } else {
        const DogSlot* ops = DogSlot::find(slot);
        if (!ops) return;
        engine::LayerColor* veil = engine::LayerColor::create(kRestartGrey);
        if (veil) {
            veil->setCoversBands(true);
            addChild(veil, kZEffect);
            veil->runAction(engine::FadeTo::create(2.0f, kHalfOpacity));
        }
        (store->*ops->saveLevel)(1);
        (store->*ops->saveExperience)(0);
        (store->*ops->saveSatiety)(0);
        (store->*ops->saveProvisional)(0);
        // The screen's working pair and the stored pair are reset together, as bookMeal also
        // writes both. This has to come before the frames are chosen below, because that choice
        // reads the stored parameters back.
        setWorkingParameters(slot, 0, 0);
        (store->*ops->saveParameters)(0, 0);
        if (progressLayer_) {
            progressLayer_->updateProvisionalSatietyBar(slot);
            progressLayer_->updateEvolutionBarWithSatietyBar(slot);
        }
        UserDefalutUtil::NameMap current = (store->*ops->frames)();
        const UserDefalutUtil::NameMap decided =
            store->doNowWalkDogSpriteFrame(1, (store->*ops->parameters)(), current[1], slot);
        (store->*ops->saveFrames)(DogLineage::keepCurrentWhenUndecided(decided, current));
        // The level 1 frames are saved by now, and the old node leaves before placeDogForSlot is
        // called, so two dogs never stand on the screen together.
        if (engine::Node* dog = dogOnShow()) removeChild(dog, true);
        placeDogForSlot(slot);
        if (veil) veil->runAction(engine::FadeOut::create(2.0f));
        SoundRoutine::getInstance()->doPlayBGM(1, slot);
        store->saveToIsFirstStory(true);
        gameEndForTitleScene();
    }
    removeNoTouchLayer();
}
