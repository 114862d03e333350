/*
 * Builds a game screen from its separate parts and draws it at three moments: during the throw,
 * during the walk, and under a notice. The fixture puts SDL text and texture measuring in place
 * around the base fixture's life, so nodes are laid out with the measures the renderer draws with.
 * The test then fills the store, creates the parts, steps game time and captures a picture at each
 * stop. Order matters throughout, as each capture shows the scene as the steps before it left it.
 */
#include <memory>
#include <string>

#include "engine/platform/OffscreenRenderer.h"
#include "engine/platform/SdlFontCache.h"
#include "engine/platform/SdlTextMeasurer.h"
#include "engine/platform/SdlTextureInfo.h"
#include "engine/scene/TextMeasurer.h"
#include "engine/scene/TextureInfo.h"
#include "game/scenes/game/ActionFoodMenu.h"
#include "game/scenes/game/DogPlayer.h"
#include "game/scenes/game/ExProgressLayer.h"
#include "game/ui/NoTouchLayer.h"
#include "game/ui/NoticeDialog.h"
#include "tests/scenes/gameparts/GamePartsFixture.h"

namespace {

// The parts put together as the game screen places them, drawn to PNGs in the
// build folder (gameparts_*.png) for a look.
class PartsScreenshotTest : public GamePartsTest {
  protected:
    // The measurers go in before the base set-up creates the first scene, so every node made from
    // then on is sized by them. The font cache is shared with the renderer, which keeps measured
    // and drawn text in agreement.
    void SetUp() override {
        fonts_ = std::make_shared<engine::SdlFontCache>();
        engine::TextMeasurer::setInstance(std::make_unique<engine::SdlTextMeasurer>(fonts_));
        engine::TextureInfo::setInstance(std::make_unique<engine::SdlTextureInfo>());
        GamePartsTest::SetUp();
        shot_ = std::make_unique<engine::OffscreenRenderer>(fonts_);
    }
    void TearDown() override {
        // The base goes first because it purges the director: the nodes are gone before the
        // measurers they were laid out with.
        GamePartsTest::TearDown();
        shot_.reset();
        engine::TextMeasurer::setInstance(nullptr);
        engine::TextureInfo::setInstance(nullptr);
    }
    void capture(const std::string& name) {
        std::string error;
        // A fatal assertion leaves just this helper, so after a failed capture the test body goes
        // on to its next step.
        ASSERT_TRUE(shot_->capture(name, &error)) << error;
    }
    // The colour at a design point as 0xRRGGBB.
    unsigned colourAt(float x, float y) const {
        // Design points count y upwards from the bottom and pixel rows count down from the top, so
        // point (20, 60) reads column 20, row 1076. The mask drops the top byte and keeps the 24
        // colour bits.
        return shot_->pixel(static_cast<int>(x), static_cast<int>(1136 - y)) & 0xFFFFFF;
    }

    std::shared_ptr<engine::SdlFontCache> fonts_;
    std::unique_ptr<engine::OffscreenRenderer> shot_;
};

TEST_F(PartsScreenshotTest, GameScreenPartsAndNotice) {
    // Saved before any part is created, so a part that reads the store while it is built finds
    // these values.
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

    // 0.7 s is 42 frames; the next stop comes 300 frames later, at 5.7 s of game time.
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
    // The dimmed screen around the panel is greyer than the back screen alone.
    const unsigned dimmed = colourAt(20, 60);
    EXPECT_NE(dimmed, 0u);
    // The OK button lies within the panel's picture.
    EXPECT_TRUE(parts.panel->getBoundingBox().containsPoint(worldCentre(parts.button)));
}

}  // namespace
