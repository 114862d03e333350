/*
 * Wraps a node as a pressable item that zooms while pressed and changes colour when disabled.
 * selected() and unselected() share one tagged scale action and originalScale_, the resting scale
 * both work from. A menu calls unselected() and then activate(), which cuts the zoom short before
 * the action runs.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/action/ScaleTo.h"
#include "engine/scene/Label.h"

namespace engine {

namespace {
constexpr int kZoomActionTag = 0x0c05002;
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label) {
    if (!label) return false;
    MenuItem::init();
    setLabel(label);
    colorBackup_ = label->getColor();
    return true;
}

std::string MenuItemLabel::describeExtras() const {
    std::string extras;
    if (auto* label = dynamic_cast<Label*>(label_)) extras = label->describeExtras();
    return extras + MenuItem::describeExtras();
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return;
    // Detaches without cleanup, so actions already on the label are kept for its new parent.
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    // With the corner as anchor the label exactly covers the item's box, which takes its size.
    label->setAnchorPoint(Vec2{0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    // The zoom-out begun by unselected() may still be running; stopping it and setting the scale
    // shows the item at rest when the handler is called.
    stopAllActions();
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // A running zoom means the current scale is a passing one. Pressed again at 1.1, the item
    // would otherwise take that as its rest and grow to 1.32 instead of 1.2.
    if (Action* zoom = getActionByTag(kZoomActionTag)) {
        stopAction(zoom);
    } else {
        originalScale_ = getScale();
    }
    Action* zoomIn = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoomOut = ScaleTo::create(0.1f, originalScale_);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts on a change alone, because disabling twice would save the disabled colour as the one to
    // restore.
    if (enabled_ != enabled && label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
