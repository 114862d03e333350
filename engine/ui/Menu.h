#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// The default touch priority of menus: ahead of ordinary layers (0).
inline constexpr int kMenuHandlerPriority = -128;

// A layer of menu items. It takes touches one by one at its priority (default
// kMenuHandlerPriority), swallowing, and claims a touch only when it begins on
// an enabled, visible item while the menu is enabled, visible with all its
// ancestors, and on the stage. The item under the finger is shown selected; it
// is activated when the touch ends on it. Placed at the centre of the design
// area, anchored at (0, 0) and ignoring the anchor.
class Menu : public Layer {
  public:
    static Menu* create();
    // A null entry ends the list.
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return create({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return create({item}); }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* typeName() const override { return "Menu"; }
    std::string describeExtras() const override;

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The touch priority; re-registers when the menu is on the stage.
    void setHandlerPriority(int priority);
    int getHandlerPriority() const { return getTouchPriority(); }

    // Lay the items out in a row or a column with `padding` between them,
    // centred on the menu's origin (the items keep their own anchors).
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    // The item at a point in design coordinates, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

  private:
    static constexpr float kDefaultPadding = 5;

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;
};

}  // namespace engine
