/*
 * Presents a list of sub-items as one item, with the sub-item at selectedIndex_ attached as its
 * child. The list holds its own reference to each entry, since those not on show have no parent to
 * keep them. Presses are passed to the sub-item on show, while enabling and disabling go to all of
 * them.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {

namespace {
constexpr int kCurrentItemTag = 0x0c05001;
}  // namespace

MenuItemToggle* MenuItemToggle::createWithItems(std::initializer_list<MenuItem*> items) {
    auto* toggle = new MenuItemToggle();
    if (!toggle->initWithItems(items)) {
        delete toggle;
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   std::initializer_list<MenuItem*> items) {
    MenuItemToggle* toggle = createWithItems(items);
    if (toggle) toggle->setCallback(std::move(callback));
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    return createWithItems({item});
}

MenuItemToggle::~MenuItemToggle() {
    // Balances the retain() made in addSubItem().
    for (MenuItem* item : subItems_) item->release();
}

bool MenuItemToggle::initWithItems(std::initializer_list<MenuItem*> items) {
    MenuItem::init();
    for (MenuItem* item : items) {
        if (!item) break;
        addSubItem(item);
    }
    selectedIndex_ = 0;
    // Has no effect when the list is empty or addSubItem() has already shown the first entry.
    setSelectedIndex(0);
    return true;
}

std::string MenuItemToggle::describeExtras() const {
    return MenuItem::describeExtras() + " selected=" + std::to_string(selectedIndex_);
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // Without this reference a sub-item would be lost once setSelectedIndex() detaches it.
    item->retain();
    subItems_.push_back(item);
    if (subItems_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    // shown_ tells index 0 on display from index 0 as the mere starting value; without it the
    // first sub-item would never be attached.
    if (index == selectedIndex_ && shown_) return;
    selectedIndex_ = index;
    // No cleanup, as the outgoing sub-item stays in the list and may be shown again.
    if (Node* current = getChildByTag(kCurrentItemTag)) removeChild(current, false);
    MenuItem* item = subItems_[index];
    addChild(item, 0, kCurrentItemTag);
    const Size size = item->getContentSize();
    setContentSize(size);
    // Sub-items are anchored at their middle by MenuItem::init(), so half the size makes them fill
    // the toggle's box.
    item->setPosition(size.width / 2, size.height / 2);
    shown_ = true;
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // The new index first: the action reads it.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are changed too, so each has the right look when its turn comes.
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
