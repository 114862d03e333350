/*
 * Keeps up to three images as children of one item and makes a single one visible according to the
 * enabled and selected flags. Replacing an image or changing a flag ends in
 * updateImagesVisibility(), so the picture follows the state. The flags belong to the base class,
 * whose method must run first because the update reads them.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

namespace {
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled) {
    // The normal image is the fallback for the other two, so an item cannot be built without it.
    if (!normal) return false;
    MenuItem::init();
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Stops early for the image already held; going on would remove it with cleanup before adding
    // it again.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    // slot is a reference to one of the three members, so this changes the field itself.
    slot = image;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2{0, 0});
        // Some nodes, layers among them, ignore their anchor for positioning; this makes all
        // images line up at the item's corner.
        image->ignoreAnchorPointForPosition(false);
        image->setPosition(0, 0);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, kNormalTag);
    // The normal image alone sets the size, so the hit area stays the same when another image is
    // shown.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, kSelectedTag);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, kDisabledTag);
}

void MenuItemSprite::updateImagesVisibility() {
    // The image for the state shows; a missing one falls back to the normal image.
    Node* shown = normal_;
    // The two tests exclude each other through enabled_. An item disabled while pressed, with no
    // disabled image, shows the normal one.
    if (!enabled_ && disabled_) shown = disabled_;
    if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine
