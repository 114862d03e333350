/*
 * Puts the bars, a dog, a food and a notice together by hand on a plain layer, without the game
 * screen, and saves a picture at three moments of one run. The stored values are written before
 * the parts are created, so that the bars have something to show. Apart from the pictures, which
 * are meant for the eye, the code checks just that the OK button lies on its panel.
 */
#include <string>

#include "game/scenes/game/ActionFoodMenu.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/ui/NoTouchLayer.h"
#include "game/ui/NoticeDialog.h"
#include "tests/support/GamePartsFixture.h"

namespace {

// The parts put together as the game screen places them, drawn to PNGs in the
// build folder (gameparts_*.png) for a look.
class PartsScreenshotTest : public GamePartsTest {
  protected:
    // ASSERT_TRUE returns from this function alone, so after a failed picture the test goes on to
    // the next one.
    void capture(const std::string& name) { ASSERT_TRUE(game_->screenshot(name)) << game_->lastError(); }
};

TEST_F(PartsScreenshotTest, GameScreenPartsAndNotice) {
    store()->saveToSatietyValue(64);
    store()->saveToProvisionalSatiety(84);
    store()->saveToEvolutionLevel(2);
    store()->saveToEvolValue(7);
    store()->saveToCurrencyPoint(1250);

    engine::Layer* screen = engine::Layer::create();
    scene_->addChild(screen);
    engine::Sprite* back = engine::Sprite::create("bs1.png");
    back->setPosition(320, 568);
    screen->addChild(back, 1, 4);
    DogPlayer* dog = DogPlayer::createDogPlayer(2, true);
    dog->setPosition(320, 568);
    screen->addChild(dog, 5, 10);
    screen->addChild(ExProgressLayer::create(), 6, 2);
    ActionFoodMenu* food = ActionFoodMenu::createFood(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("food1.png"), 7);
    screen->addChild(food, 4, 7);

    // The pictures are taken 0.7 s and then 5.7 s after the throw.
    advance(0.7f);
    capture("gameparts_throw.png");
    advance(5.0f);
    capture("gameparts_walk.png");

    NoTouchLayer::addTo(screen);
    NoticeDialog::Options options;
    options.layerZOrder = 10;
    options.layerTag = 1000;
    options.panelTag = 600;
    options.buttonTag = 601;
    options.textSize = 30;
    options.text =
        "まんぷく度がいっぱいだよ！\nエサはあげられないよ！\nまんぷく度がへったら\nまたえさをあげてね！";
    NoticeDialog::Parts parts = NoticeDialog::showOnBlocker(screen, options);
    advance(1.2f);
    capture("gameparts_notice.png");
    // The OK button lies within the panel's picture.
    EXPECT_TRUE(parts.panel->getBoundingBox().containsPoint(worldCentre(parts.button)));
}

}  // namespace
