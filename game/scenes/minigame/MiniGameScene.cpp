/*
 * Runs the slider game from building the board to storing the result of the last try. The play
 * toggle drives each try: Play sets the thumb moving, Stop freezes it, its height is looked up in
 * a table of zones, and the tickets are added to the store at once. A delayed callback then ends
 * the try by saving the tries left and resetting the board. Menus are disabled in between, so that
 * steps cannot overlap. Nodes are looked up by tag through the board instead of being kept as
 * pointers. After the last try the store receives the lock values that the game screen reads when
 * it opens.
 */
#include "game/scenes/minigame/MiniGameScene.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseInOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/JumpTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/Twirl.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/bridge/GoogleAnalyticsManager.h"
#include "game/model/SaturatingAdd.h"
#include "game/model/UserDefalutUtil.h"
#include "game/scenes/game/GameScene.h"
#include "game/sound/SoundRoutine.h"

using engine::Vec2;

namespace {

constexpr const char* kScreenName = "げいむ画面";
constexpr const char* kFont = "nukamiso";
constexpr const char* kPointSound = "slider_get_pointItem.mp3";
constexpr const char* kNoPointSound = "slider_no_point.mp3";
constexpr const char* kRunSound = "slider_ing.mp3";
constexpr engine::Color3B kTextColor{1, 1, 1};
constexpr engine::Color3B kFiveHundredColor{255, 100, 100};

// Tested top to bottom; a shared bound belongs to the earlier row.
constexpr MiniGameScene::Zone kZones[] = {
    {0, 36, MiniGameScene::kScore100, 1.5f, kPointSound},
    {36, 99, MiniGameScene::kScore50, 0, kPointSound},
    {99, 140, MiniGameScene::kScore0, 0, kNoPointSound},
    {140, 155, MiniGameScene::kScore500, 2.5f, kPointSound},
    {155, 237, MiniGameScene::kScore0, 0, kNoPointSound},
    {237, 252, MiniGameScene::kScore500, 2.5f, kPointSound},
    {252, 295, MiniGameScene::kScore0, 0, kNoPointSound},
    {295, 360, MiniGameScene::kScore50, 0, kPointSound},
    {360, 387, MiniGameScene::kScore100, 1.5f, kPointSound},
};
// Returned for a height that no row covers, such as 387.5, so callers get a usable zone without
// having to test for failure.
constexpr MiniGameScene::Zone kOutside{0, 0, MiniGameScene::kScore0, 0, ""};

engine::Label* makeLabel(const std::string& text, float size, const engine::Color3B& color = kTextColor) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    label->setColor(color);
    return label;
}

// A menu item showing a text; it does nothing when pressed.
engine::MenuItem* textItem(const std::string& text, float size, const engine::Color3B& color = kTextColor) {
    return engine::MenuItemLabel::create(makeLabel(text, size, color));
}

}  // namespace

// Both ends of a range count, so the table's order settles shared bounds: 36 scores 100, 99 scores
// 50, and 140 still scores 0, with the 500 zone starting just above it.
MiniGameScene::Zone MiniGameScene::zoneForHeight(float y) {
    for (const Zone& zone : kZones) {
        if (y >= zone.from && y <= zone.to) return zone;
    }
    return kOutside;
}

// An index outside the enum gets the picture for 0.
const char* MiniGameScene::scoreImage(int scoreIndex) {
    switch (scoreIndex) {
        case kScore50:
            return "m_score50.png";
        case kScore100:
            return "m_score100.png";
        case kScore500:
            return "m_score500.png";
        default:
            return "m_score0.png";
    }
}

engine::Scene* MiniGameScene::createMiniGame() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

MiniGameScene* MiniGameScene::create() {
    return engine::createNode<MiniGameScene>();
}

bool MiniGameScene::init() {
    if (!Layer::init()) return false;
    running_ = false;
    loopSoundId_ = 0;
    // A stored count above one round is cut to ten. A count of 0 passes through, and startedOrStop
    // then refuses to start. It is read here because the board, built in onEnter, prints it.
    triesLeft_ = std::min(UserDefalutUtil::getInstance()->getMiniGameCount(), kTriesPerRound);
    return true;
}

// The board is built on entering, so a layer should be entered once; createMiniGame gives each
// visit a new one.
void MiniGameScene::onEnter() {
    Layer::onEnter();
    GoogleAnalyticsManager::sendAppView(kScreenName);
    createMiniGameSpriteSlider();
}

// The three getters form a chain, each starting from its parent's result, so a missing node gives
// null for everything below it. Callers have to test for that.
engine::Node* MiniGameScene::getBoard() const {
    engine::Node* background = getChildByTag(kTagBackground);
    return background ? background->getChildByTag(kTagBoard) : nullptr;
}

engine::Node* MiniGameScene::getSlider() const {
    engine::Node* board = getBoard();
    return board ? board->getChildByTag(kTagSlider) : nullptr;
}

engine::Node* MiniGameScene::getThumb() const {
    engine::Node* slider = getSlider();
    return slider ? slider->getChildByTag(kTagThumb) : nullptr;
}

void MiniGameScene::createMiniGameSpriteSlider() {
    const Vec2 centre = engine::Director::getInstance()->getVisibleCentre();

    engine::Sprite* background = engine::Sprite::create("z_bs.png");
    background->setPosition(centre);
    addChild(background, 1, kTagBackground);

    engine::Sprite* title = engine::Sprite::create("m_Title.png");
    title->setPosition(centre.x, centre.y + 355);
    background->addChild(title);

    engine::Sprite* board = engine::Sprite::create("m_bs.png");
    board->setPosition(centre.x, centre.y - 33);
    background->addChild(board, 1, kTagBoard);
    const Vec2 boardAt = board->getPosition();

    engine::Sprite* plate = engine::Sprite::create("m_trycountview.png");
    plate->setPosition(boardAt.x + 95, boardAt.y + 140);
    board->addChild(plate, 0, kTagTriesPlate);

    engine::Label* tries = makeLabel(std::to_string(triesLeft_), 44);
    tries->setPosition(centre.x + 195, centre.y + 110);
    board->addChild(tries, 0, kTagTriesLabel);

    engine::Sprite* slider = engine::Sprite::create("m_Slider.png");
    slider->setPosition(boardAt.x - 20, boardAt.y - 100);
    board->addChild(slider, 2, kTagSlider);
    const engine::Size sliderSize = slider->getContentSize();

    engine::Sprite* thumb = engine::Sprite::create("m_Thumb.png");
    thumb->setPosition(sliderSize.width * 0.5f, sliderSize.height * 0.5f);
    slider->addChild(thumb, 3, kTagThumb);
    // Recorded before any run has moved the thumb; callFuncStop puts it back here after each try.
    // With a slider 387 high, the rest height is 193.5.
    startPoint_ = Vec2{thumb->getPositionX(), sliderSize.height * 0.5f};

    addLegendColumn(board, centre.x - 160, centre.y);
    addLegendColumn(board, centre.x + 120, centre.y);

    engine::Menu* rule = engine::Menu::create(
        {textItem("わんこが止まった位置の数の", 24),
         engine::MenuItemSprite::create(engine::Sprite::create("sh_foodTicket.png"), nullptr),
         textItem("がもらえるよ。", 24)});
    rule->alignItemsHorizontallyWithPadding(10);
    rule->setPosition(centre.x - 10, centre.y - 370);
    board->addChild(rule);

    engine::Label* hint1 = makeLabel("くもり無きまなこで、がんばって押してね。", 24);
    hint1->setPosition(rule->getPositionX(), rule->getPositionY() - 30);
    board->addChild(hint1);
    engine::Label* hint2 = makeLabel("プレイは、10分10回までだよ！！", 24);
    hint2->setPosition(rule->getPositionX(), rule->getPositionY() - 70);
    board->addChild(hint2);

    // The items call this layer without holding it: they are part of its tree.
    engine::Menu* back = engine::Menu::create({engine::MenuItemImage::create(
        "z_back.png", "z_back.png", [this](engine::Ref*) { closeToMiniGameScene(); })});
    back->setPosition(centre.x - 140, centre.y - 500);
    board->addChild(back, 0, kTagBackMenu);

    // The first image, index 0, offers Play and the second, index 1, offers Stop. startedOrStop
    // relies on this order when it reads the selected index.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref* sender) { startedOrStop(sender); },
        {engine::MenuItemImage::create("m_PlayBtn.png", "m_PlayBtn.png"),
         engine::MenuItemImage::create("m_StopBtn.png", "m_StopBtn.png")});
    // The toggle has to stay this menu's first child, since showPlayImage takes the front one.
    engine::Menu* play = engine::Menu::create({toggle});
    play->setPosition(centre.x + 120, centre.y - 500);
    board->addChild(play, 0, kTagPlayMenu);
}

// Nine values in three blocks, matching the nine score zones from the top down: 100, 50, 0, 500,
// then 0, then 500, 0, 50, 100. A change to the zone table needs the same change here.
void MiniGameScene::addLegendColumn(engine::Node* board, float x, float centreY) {
    auto column = [](std::initializer_list<const char*> values) {
        std::vector<engine::MenuItem*> items;
        for (const char* value : values) {
            // Compared as a std::string because value is a char pointer, and == on pointers would
            // compare addresses instead of text.
            const bool five = std::string(value) == "500";
            items.push_back(textItem(value, 34, five ? kFiveHundredColor : kTextColor));
        }
        engine::Menu* menu = engine::Menu::createWithArray(items);
        menu->alignItemsVerticallyWithPadding(0);
        return menu;
    };
    engine::Menu* upper = column({"100", "50", "0", "500"});
    // The blocks are placed from one another: for a centreY of 500 the upper one sits at 480, the
    // middle label at 365 and the lower one at 250.
    upper->setPosition(x, centreY - 20);
    board->addChild(upper);
    engine::Label* middle = makeLabel("0", 34);
    middle->setPosition(x, upper->getPositionY() - 115);
    board->addChild(middle);
    engine::Menu* lower = column({"500", "0", "50", "100"});
    lower->setPosition(x, middle->getPositionY() - 115);
    board->addChild(lower);
}

void MiniGameScene::setBoardMenuEnabled(int tag, bool enabled) {
    engine::Node* board = getBoard();
    // A missing board, or a child that is not a menu, ends up as null in the cast, and the call
    // then does nothing.
    if (auto* menu = dynamic_cast<engine::Menu*>(board ? board->getChildByTag(tag) : nullptr)) {
        menu->setEnabled(enabled);
    }
}

void MiniGameScene::showPlayImage() {
    engine::Node* board = getBoard();
    engine::Node* menu = board ? board->getChildByTag(kTagPlayMenu) : nullptr;
    // The empty check protects front(), which is undefined on an empty container.
    if (!menu || menu->getChildren().empty()) return;
    if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(menu->getChildren().front())) {
        toggle->setSelectedIndex(0);
    }
}

// Works from the toggle's index after the press: not 0 means Play was pressed, 0 means Stop. When
// a start is refused, the image has already changed, so it is set back.
void MiniGameScene::startedOrStop(engine::Ref* sender) {
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    if (!toggle) return;
    // With no tries left no try may start; a try that is running can always
    // be stopped, so the thumb and its looping sound never run on for good.
    if (!running_ && triesLeft_ < 1) {
        showPlayImage();
        return;
    }
    if (toggle->getSelectedIndex() != 0) {
        startAnimationLoop();
        // A try is used up at Play, not at Stop. With one try left, Play lowers the count to 0,
        // and the following Stop is still accepted because running_ is true. The label keeps the
        // old number until callFuncStop.
        --triesLeft_;
    } else {
        stopAnimation();
    }
    SoundRoutine::getInstance()->playSoundEffect();
}

void MiniGameScene::startAnimationLoop() {
    GoogleAnalyticsManager::sendEvent(kScreenName, "げいむ_「うごく、とまる」ボタン");
    running_ = true;
    // Back is disabled for the whole try, so the player cannot leave between using up a try and
    // saving the count; callFuncStop enables it again.
    setBoardMenuEnabled(kTagBackMenu, false);
    engine::Node* slider = getSlider();
    engine::Node* thumb = getThumb();
    if (!slider || !thumb) return;
    // The score of the previous try stays visible until the next one starts.
    slider->removeChildByTag(kTagScoreSprite);

    // Scales the draw to 0 or 1: values below 2^30 give 0 and send the thumb down first, the rest
    // give 1 and send it up.
    const bool upFirst = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * 2) == 1;
    const float x = thumb->getPositionX();
    const float y0 = thumb->getPositionY();
    const float top = slider->getContentSize().height;
    // For a slider 387 high, the thumb runs between 0 and 387, the span the zone table covers.
    const float bottom = top - kTravel;
    const float first = upFirst ? top : bottom;
    const float last = upFirst ? bottom : top;
    // The targets are absolute, so repeating adds no drift. Each round goes to one end, back
    // through the starting height, then to the other end; the next round crosses the full travel
    // in a single leg of the same 0.2 seconds, about twice as fast as the others.
    thumb->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, Vec2{x, first}),
                                 engine::MoveTo::create(kMoveSeconds, Vec2{x, y0}),
                                 engine::MoveTo::create(kMoveSeconds, Vec2{x, last}))));
    // The id is kept because a looping sound plays until stopAnimation stops it by that id.
    loopSoundId_ = engine::AudioEngine::getInstance()->playEffect(kRunSound, true);
}

void MiniGameScene::stopAnimation() {
    engine::AudioEngine::getInstance()->stopEffect(loopSoundId_);
    running_ = false;
    // Play stays disabled until callFuncStop, so no new try can begin while the score is shown and
    // the thumb is still where it stopped.
    setBoardMenuEnabled(kTagPlayMenu, false);
    engine::Node* thumb = getThumb();
    if (!thumb) return;
    // Must come before the position is read, so that the height scored is the one on screen, and
    // before the delayed callback is added, which would otherwise be cancelled along with the run.
    thumb->stopAllActions();
    stopAnimationCallPosition(thumb->getPosition(), thumb);
    // The thumb carries the wait as an action, so any stopAllActions on it during these 3.5
    // seconds would also cancel the end of the try.
    thumb->runAction(engine::Sequence::create(engine::DelayTime::create(kTryEndSeconds),
                                              engine::CallFunc::create(this, &MiniGameScene::callFuncStop)));
}

void MiniGameScene::stopAnimationCallPosition(Vec2 position, engine::Node* thumb) {
    const Zone zone = zoneForHeight(position.y);
    // Stars appear for 100 and 500 only, for 1.5 and 2.5 seconds; a particle file that cannot be
    // loaded just leaves them out.
    if (zone.starSeconds > 0 && thumb) {
        if (engine::ParticleSystemQuad* stars = engine::ParticleSystemQuad::create("Star.plist")) {
            stars->setDuration(zone.starSeconds);
            // Gone with its last star, so the tries do not pile emitters up.
            stars->setAutoRemoveOnFinish(true);
            const engine::Size size = thumb->getContentSize();
            // Half the thumb's size, in the thumb's own coordinates, puts the stars at its middle.
            stars->setPosition(size.width * 0.5f, size.height * 0.5f);
            thumb->addChild(stars);
        }
    }
    if (*zone.sound) engine::AudioEngine::getInstance()->playEffect(zone.sound, false);

    doScoreSpriteAnimation(zone.scoreIndex);
    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // The score index doubles as the payout index: a stop at 150 gives index 3, which stands for
    // 500 tickets. They are credited at Stop, without waiting for the animation.
    const int tickets = store->getCurrencyDictObject(zone.scoreIndex);
    store->saveToCurrencyPoint(saturatingAdd(store->getCurrencyValue(), tickets));
}

void MiniGameScene::doScoreSpriteAnimation(int scoreIndex) {
    engine::Node* board = getBoard();
    engine::Node* slider = getSlider();
    engine::Node* thumb = getThumb();
    if (!board || !slider || !thumb) return;

    engine::Sprite* score = engine::Sprite::create(scoreImage(scoreIndex));
    const float thumbX = thumb->getPositionX();
    score->setPosition(thumbX, board->getPositionY());
    // The tag lets the next start find and remove this sprite.
    slider->addChild(score, 0, kTagScoreSprite);

    const float sx = thumbX + 5;
    const float sy = slider->getPositionY();
    // Shared by both branches as their last step, bringing the enlarged score back to normal size;
    // only one branch runs, so the action is used once.
    engine::FiniteTimeAction* settle = engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 1.0f), 1.0f);
    // A score of 0 drops onto the slider and bounces, the others whirl and fly upwards. A spawn
    // lasts as long as its longest part, so the first takes 1.5 + 1.5 + 0.5 = 3.5 seconds and the
    // second 1 + 1.5 + 0.5 = 3; longer steps would outlast kTryEndSeconds.
    if (scoreIndex == kScore0) {
        score->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(1.5f), engine::ScaleTo::create(0.5f, 2.5f),
                                  engine::MoveTo::create(0.3f, Vec2{sx, sy})),
            engine::JumpTo::create(1.5f, Vec2{sx, sy}, -80, 2), settle));
    } else {
        score->runAction(engine::Sequence::create(
            engine::Twirl::create(1.0f, score->getContentSize(), Vec2{thumbX + 180, sy + 200}, 4, 1.0f),
            engine::Spawn::create(engine::FadeIn::create(1.5f), engine::ScaleTo::create(0.5f, 3.0f),
                                  engine::MoveTo::create(0.3f, Vec2{thumbX + 215, sy + 400})),
            settle));
    }
}

void MiniGameScene::callFuncStop() {
    engine::Node* board = getBoard();
    if (auto* tries = dynamic_cast<engine::Label*>(board ? board->getChildByTag(kTagTriesLabel) : nullptr)) {
        tries->setString(std::to_string(triesLeft_));
    }
    setBoardMenuEnabled(kTagBackMenu, true);
    // Done before Play is enabled, because the next run takes the thumb's current height as the
    // middle point of its path.
    if (engine::Node* thumb = getThumb()) thumb->setPosition(startPoint_);
    setBoardMenuEnabled(kTagPlayMenu, true);

    UserDefalutUtil* store = UserDefalutUtil::getInstance();
    // Saved after each try, so leaving with 4 tries left brings the player back to 4. The game
    // screen starts its regain clock when it finds fewer than ten.
    store->saveToMiniGameCount(triesLeft_);
    store->saveToisMiniGame(true);
    // The last try overwrites the values just saved: the game is closed, the count is already
    // refilled for after the lock, the lock time is set, and the flag that lets testImage show its
    // notice is raised. All of it must be stored before the scene changes, since the new game
    // screen reads it.
    if (triesLeft_ < 1) {
        store->saveToisMiniGame(false);
        store->saveToMiniGameCount(kTriesPerRound);
        store->saveToMiniGameTime(kLockSeconds);
        store->saveToisMiniGameDiarog(true);
        closeToMiniGameScene();
    }
}

// Reached from the Back button and from the end of the last try, so both send the same analytics
// event. The game screen is created anew, not returned to.
void MiniGameScene::closeToMiniGameScene() {
    GoogleAnalyticsManager::sendEvent(kScreenName, "げいむ_「もどる」ボタン");
    engine::Director::getInstance()->replaceScene(
        engine::TransitionCrossFade::create(1.0f, GameScene::createScene()));
    SoundRoutine::getInstance()->playSoundEffect();
}
