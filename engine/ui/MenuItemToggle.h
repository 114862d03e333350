#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

// Cycles through sub-items, showing one at a time. activate() first advances
// the selected index (wrapping) and then calls the action, so the action reads
// the new index.
class MenuItemToggle : public MenuItem {
  public:
    template <class T, class U, class... Items>
    static MenuItemToggle* createWithTarget(T* target, void (U::*selector)(Ref*), MenuItem* first,
                                            Items... rest) {
        MenuItemToggle* item = createWithItems({first, static_cast<MenuItem*>(rest)...});
        if (item) item->setTarget(target, selector);
        return item;
    }
    // A null entry ends the list.
    static MenuItemToggle* createWithItems(std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithCallback(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(MenuItem* item);
    bool initWithItems(std::initializer_list<MenuItem*> items);
    const char* typeName() const override { return "MenuItemToggle"; }
    std::string describeExtras() const override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    MenuItem* selectedItem() const;
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Shows that sub-item; no action is called. Out of range is ignored.
    void setSelectedIndex(unsigned index);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    ~MenuItemToggle() override;

  private:
    std::vector<MenuItem*> subItems_;
    unsigned selectedIndex_ = 0;
    bool shown_ = false;
};

}  // namespace engine
