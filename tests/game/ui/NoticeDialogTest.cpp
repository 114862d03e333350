/*
 * Checks the notice dialog both shown straight on a screen and shown on a blocker, the layer that
 * keeps touches from what lies beneath. The fixture hangs a touch-counting screen in the scene;
 * the tests build dialogs on it, read the returned parts, advance time for the fade and tap at
 * world positions. A blocker has to be on the screen before showOnBlocker is called, and removing
 * the blocker takes the dialog with it.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "game/ui/NoTouchLayer.h"
#include "game/ui/NoticeDialog.h"
#include "tests/support/GamePartsFixture.h"

namespace {

// A screen that, like the game screen, takes touches all at once.
class Screen : public engine::Layer {
  public:
    static Screen* create() { return engine::createNode<Screen>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    // Adds one for each call, however many touches the vector holds.
    void ccTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) override { ++touches; }
    int touches = 0;
};

class NoticeDialogTest : public GamePartsTest {
  protected:
    void SetUp() override {
        // scene_ belongs to the base fixture, so the base set-up runs before the screen is added
        // to it.
        GamePartsTest::SetUp();
        screen_ = Screen::create();
        scene_->addChild(screen_);
    }
    Screen* screen_ = nullptr;
};

TEST_F(NoticeDialogTest, LayoutOnTheScreenAndOnABlocker) {
    struct Case {
        const char* name;
        bool onBlocker;
        int z, layerTag, panelTag, buttonTag;
        float textSize;
    };
    // The rows differ in every option, z order, tags and text size alike, so a dialog that used a
    // fixed value in place of an option would fail at least one of them.
    const Case cases[] = {
        {"on the screen", false, 10, 900, 400, 401, 35},
        {"under a blocker", true, 1, 1000, 600, 601, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeDialog::Options options;
        options.layerZOrder = c.z;
        options.layerTag = c.layerTag;
        options.panelTag = c.panelTag;
        options.buttonTag = c.buttonTag;
        options.text = "げいむができる\nようになったよ";
        options.textSize = c.textSize;
        engine::Node* parent = screen_;
        NoticeDialog::Parts parts;
        if (c.onBlocker) {
            // showOnBlocker is still given the screen and finds the blocker on it by itself. The
            // dialog's layer must then be a child of the blocker, so that is where its tag is
            // looked up.
            parent = NoTouchLayer::addTo(screen_);
            parts = NoticeDialog::showOnBlocker(screen_, options);
        } else {
            parts = NoticeDialog::show(screen_, options);
        }
        // An assertion that ends the test, because the lines below dereference these pointers.
        ASSERT_TRUE(parts.layer && parts.panel && parts.text && parts.menu && parts.button);
        EXPECT_EQ(parent->getChildByTag(c.layerTag), parts.layer);
        EXPECT_EQ(parts.layer->getZOrder(), c.z);
        EXPECT_EQ(parts.layer->getColor(), (engine::Color3B{200, 200, 200}));
        EXPECT_EQ(parts.layer->getOpacity(), 255);
        EXPECT_EQ(parts.layer->getChildByTag(c.panelTag), parts.panel);
        EXPECT_EQ(parts.panel->getImageName(), "sh_inAppChild.png");
        EXPECT_EQ(parts.panel->getPosition(), (engine::Vec2{320, 568}));
        EXPECT_EQ(parts.text->getParent(), parts.panel);
        EXPECT_EQ(parts.text->getString(), options.text);
        EXPECT_EQ(parts.text->getFontName(), "nukamiso");
        EXPECT_FLOAT_EQ(parts.text->getFontSize(), c.textSize);
        EXPECT_EQ(parts.text->getColor(), (engine::Color3B{1, 1, 1}));
        EXPECT_EQ(parts.text->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(parts.text->getPosition(), (engine::Vec2{230, 268}));
        EXPECT_EQ(parts.menu->getParent(), parts.panel);
        EXPECT_EQ(parts.menu->getPosition(), (engine::Vec2{220, 88}));
        // Lower numbers get touches first. At -133 the dialog's button comes before the blocker at
        // -129 and an ordinary menu at -128, which is what keeps it usable while the blocker is
        // up.
        EXPECT_EQ(parts.menu->getHandlerPriority(), -133);
        EXPECT_EQ(parts.button->getTag(), c.buttonTag);
        EXPECT_EQ(static_cast<engine::Sprite*>(parts.button->getNormalImage())->getImageName(),
                  "sh_yesBtn.png");
        // The panel sits in the middle of the screen with its button inside it.
        const engine::Vec2 button = worldCentre(parts.button);
        EXPECT_TRUE(parts.panel->getBoundingBox().containsPoint(button));
        // The layer starts opaque at 255 and fades to 128. After 0.5 seconds it must be somewhere
        // between, and after 1.05 seconds in all it must have arrived, so a fade longer than that
        // fails here.
        advance(0.5f);
        EXPECT_GT(parts.layer->getOpacity(), 128);
        EXPECT_LT(parts.layer->getOpacity(), 255);
        advance(0.55f);
        EXPECT_EQ(parts.layer->getOpacity(), 128);
        if (c.onBlocker) {
            // The dialog goes with its blocker.
            NoTouchLayer::removeFrom(screen_);
        } else {
            screen_->removeChildByTag(c.layerTag);
        }
        // On the blocker row this also shows that the blocker itself has gone. The next row starts
        // from an empty screen.
        EXPECT_EQ(screen_->getChildrenCount(), 0u);
    }
}

TEST_F(NoticeDialogTest, OkWorksWhileTheBlockerHoldsTheScreenBeneath) {
    int underneath = 0;
    auto* item =
        engine::MenuItemImage::create("sh_yesBtn.png", "sh_yesBtn.png", [&](engine::Ref*) { ++underneath; });
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(100, 1000);
    // The z order of 7 matters further down: the blocker is expected at 8, one above this menu.
    screen_->addChild(menu, 7);
    EXPECT_EQ(menu->getHandlerPriority(), -128);
    const engine::Vec2 below = worldCentre(item);

    NoTouchLayer* blocker = NoTouchLayer::addTo(screen_);
    EXPECT_EQ(blocker->getZOrder(), 8);
    EXPECT_EQ(blocker->getTag(), 111);
    // One less than the menu's -128, so the blocker is offered a touch before the menu is.
    EXPECT_EQ(blocker->getTouchPriority(), -129);
    EXPECT_EQ(NoTouchLayer::findIn(screen_), blocker);
    int ok = 0;
    NoticeDialog::Options options;
    options.layerZOrder = 1;
    options.buttonTag = 401;
    options.text = "まんぷく度がいっぱいだよ！";
    // The handler removes the blocker, and with it the dialog whose button is still running this
    // callback. The sender's tag is read before the removal, while the button is surely still in
    // place.
    options.onOk = [&](engine::Ref* sender) {
        EXPECT_EQ(static_cast<engine::Node*>(sender)->getTag(), 401);
        ++ok;
        NoTouchLayer::removeFrom(screen_);
    };
    NoticeDialog::Parts parts = NoticeDialog::showOnBlocker(screen_, options);
    const engine::Vec2 okAt = worldCentre(parts.button);

    tap(below);
    // This spot is meant to miss both buttons. Without the blocker such a tap is counted by the
    // screen, as the end of the test shows.
    tap({600, 100});
    EXPECT_EQ(underneath, 0);
    EXPECT_EQ(screen_->touches, 0) << "the blocker claims touches on empty spots too";
    tap(okAt);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(screen_->getChildByTag(NoTouchLayer::kTag), nullptr);
    // A frame passes after the removal before the screen beneath is tapped again.
    director()->step(0.05f);
    tap(below);
    EXPECT_EQ(underneath, 1);
    tap({600, 100});
    // The count is 1 after two taps, because the menu item kept the first one from the screen.
    EXPECT_EQ(screen_->touches, 1);
}

TEST_F(NoticeDialogTest, BlockerMissingOrNoParentBuildsNothing) {
    engine::LogCapture log;
    NoticeDialog::Options options;
    options.layerTag = 100;
    // With no blocker on the screen the returned parts are null, a log line names the missing
    // layer, and no dialog is put on the screen in its place.
    EXPECT_EQ(NoticeDialog::showOnBlocker(screen_, options).layer, nullptr);
    EXPECT_TRUE(log.contains("NoTouchLayer"));
    EXPECT_EQ(NoticeDialog::show(nullptr, options).panel, nullptr);
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
    // Removing a blocker that is not there is harmless.
    NoTouchLayer::removeFrom(screen_);
    NoTouchLayer::removeFrom(nullptr);
}

}  // namespace
