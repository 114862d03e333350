/*
 * Assembles the shared one-button message as a single subtree: colour layer, then panel, then text
 * and menu. Since everything hangs under the layer, a caller closes the dialog by removing that
 * one node. The dialog does not close itself; a press on the button only runs the caller's
 * handler.
 */
#include "game/ui/NoticeDialog.h"

#include "engine/action/FadeTo.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/ui/NoTouchLayer.h"

namespace {

constexpr const char* kPanelImage = "sh_inAppChild.png";
constexpr const char* kButtonImage = "sh_yesBtn.png";
constexpr const char* kFont = "nukamiso";
constexpr engine::Color4B kDimColor{200, 200, 200, 255};
constexpr engine::Color3B kTextColor{1, 1, 1};

}  // namespace

NoticeDialog::Parts NoticeDialog::show(engine::Node* parent, const Options& options) {
    Parts parts;
    // The caller gets Parts with null pointers, so check them before use if the parent may be
    // null.
    if (!parent) return parts;

    parts.layer = engine::LayerColor::create(kDimColor);
    parts.layer->setCoversBands(true);
    parent->addChild(parts.layer, options.layerZOrder, options.layerTag);
    parts.layer->runAction(engine::FadeTo::create(kFadeSeconds, kFadeOpacity));

    parts.panel = engine::Sprite::create(kPanelImage);
    const engine::Vec2 centre = engine::Director::getInstance()->getVisibleCentre();
    parts.panel->setPosition(centre);
    parts.layer->addChild(parts.panel, 0, options.panelTag);

    parts.text = engine::Label::create(options.text, kFont, options.textSize, engine::Size(0, 0),
                                       engine::TextHAlignment::Center);
    parts.text->setColor(kTextColor);
    // Read in the panel's space, though based on the visible centre: with a centre of (320, 568)
    // the text goes to (230, 268) and the menu below to (220, 88).
    parts.text->setPosition(centre.x + kTextDx, centre.y + kTextDy);
    parts.panel->addChild(parts.text);

    parts.button = engine::MenuItemImage::create(kButtonImage, kButtonImage, options.onOk);
    parts.button->setTag(options.buttonTag);
    parts.menu = engine::Menu::create(parts.button);
    parts.menu->alignItemsHorizontallyWithPadding(kButtonPadding);
    parts.menu->setHandlerPriority(kMenuPriority);
    parts.menu->setPosition(centre.x + kMenuDx, centre.y + kMenuDy);
    parts.panel->addChild(parts.menu);
    return parts;
}

NoticeDialog::Parts NoticeDialog::showOnBlocker(engine::Node* screen, const Options& options) {
    // The blocker must be on the screen before this call.
    NoTouchLayer* blocker = NoTouchLayer::findIn(screen);
    if (!blocker) {
        engine::Log::error("NoticeDialog: no NoTouchLayer (tag %d) to put the notice on", NoTouchLayer::kTag);
        return {};
    }
    return show(blocker, options);
}
