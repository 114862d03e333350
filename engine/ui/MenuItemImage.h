/*
 * Offers several ways to build an image-based menu item, differing in whether a disabled image is
 * named and how the action is given. The overloads with an action funnel into the plain three-name
 * create() and then attach a target or a callback to its result.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

// A MenuItemSprite made from image files; an empty name leaves that image out.
// A missing image file is logged by its sprite, which then shows nothing.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "");
    // Forwards to the overload below, so the null check and the binding of the target are kept in
    // one place.
    template <class T, class U>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (U::*selector)(Ref*)) {
        return create(normal, selected, "", target, selector);
    }
    template <class T, class U>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (U::*selector)(Ref*)) {
        MenuItemImage* item = create(normal, selected, disabled);
        // The target is stored as an unretained Ref pointer, so its type must derive from Ref and
        // it must outlive any chance of the item being activated.
        if (item) item->setTarget(target, selector);
        return item;
    }
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    // Returns false when there is no normal sprite to show.
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled);
    const char* typeName() const override { return "MenuItemImage"; }
};

}  // namespace engine
