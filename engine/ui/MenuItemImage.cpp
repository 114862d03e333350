/*
 * Turns image names into sprites and passes them to the sprite-based initialiser, which parents
 * them and picks the one to show. A create() call returns an autoreleased item, or null when
 * initialisation fails.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    auto* item = new MenuItemImage();
    if (!item->initWithNormalImage(normal, selected, disabled)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = create(normal, selected, disabled);
    // The callback is attached after a successful build, as there is no item to hold it otherwise.
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled) {
    Node* normalSprite = Sprite::create(normal);
    // A null here is accepted by initWithNormalSprite, whereas a null normal sprite makes it
    // return false.
    Node* selectedSprite = selected.empty() ? nullptr : Sprite::create(selected);
    Node* disabledSprite = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNormalSprite(normalSprite, selectedSprite, disabledSprite);
}

}  // namespace engine
