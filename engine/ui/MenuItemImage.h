#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

// A MenuItemSprite made from image files. Null when the normal image is
// missing (its sprite logs the error); an empty name leaves that image out.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "");
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*selector)(Ref*)) {
        return create(normal, selected, "", target, selector);
    }
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (T::*selector)(Ref*)) {
        MenuItemImage* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, selector);
        return item;
    }
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled);
    const char* typeName() const override { return "MenuItemImage"; }
    std::string describeExtras() const override;

private:
    std::string normalName_;
};

}  // namespace engine
