#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sched/Selectors.h"

namespace engine {

// Something a menu can press. Its hit area is its content box. activate()
// calls the action (a member function of a target, or a function) with the
// item as sender, when the item is enabled. The target is not retained: it is
// normally the layer that owns the menu, and retaining it would keep that
// layer and its menus alive through each other.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    template <class T, class U>
    static MenuItem* create(T* target, void (U::*selector)(Ref*)) {
        MenuItem* item = create();
        if (item) item->setTarget(target, selector);
        return item;
    }
    bool init() override;
    const char* typeName() const override { return "MenuItem"; }
    std::string describeExtras() const override;

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The hit area in the parent's space.
    Rect rect() const;

    template <class T, class U>
    void setTarget(T* target, void (U::*selector)(Ref*)) {
        setTarget(static_cast<Ref*>(target), static_cast<MenuSelector>(selector));
    }
    void setTarget(Ref* target, MenuSelector selector);
    void setCallback(Callback callback);

  protected:
    Ref* listener_ = nullptr;
    MenuSelector selector_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
