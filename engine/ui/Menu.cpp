/*
 * Follows one touch at a time over a set of items and lays those items out in a row or column. A
 * touch that begins on an item sets tracking_ and selectedItem_; moves shift the selection, and
 * the end or a cancel clears both, the end also running the item's action. The move, end and
 * cancel handlers do nothing unless a begin was claimed first. selectedItem_ is a plain pointer,
 * so removing that child or leaving the stage has to reset it.
 */
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (!item) break;
        list.push_back(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kMenuHandlerPriority);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    const Size area = Director::getInstance()->getWinSize();
    setPosition(area.width / 2, area.height / 2);
    int z = 0;
    // Each item gets a higher z than the one before it, so list order is also stacking order.
    for (MenuItem* item : items) addChild(item, z++);
    return true;
}

std::string Menu::describeExtras() const {
    return std::string(" enabled=") + (enabled_ ? "1" : "0");
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Drops the raw pointer before the base class lets go of the child; otherwise a later move or
    // end could call into a destroyed item.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Leaving in mid-touch ends the press here, so the item does not come back looking pressed and
    // tracking_ does not block the next touch.
    if (tracking_) {
        if (selectedItem_) selectedItem_->unselected();
        tracking_ = false;
        selectedItem_ = nullptr;
    }
    Layer::onExit();
}

void Menu::setHandlerPriority(int priority) {
    setTouchPriority(priority);
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}
void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding cancels the one padding too many that the loop adds. Three items 40
    // wide with padding 5 give -5 + 3 * 45 = 130, and their centres land at -45, 0 and 45.
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    // The column starts at its top edge and works down, so the first child is the highest.
    float y = height / 2;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    for (Node* child : children_) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets the unscaled content size serve as the hit box,
        // whatever the item's position or scale.
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    if (tracking_ || !visible_ || !enabled_ || !running_) return false;
    // The menu's own flag was tested above, so the walk starts at the parent.
    for (const Node* n = parent_; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    selectedItem_ = itemForTouch(touch->getLocation());
    if (!selectedItem_) return false;
    tracking_ = true;
    selectedItem_->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    // Off every item this is null: the selection is dropped but tracking_ stays set, so sliding
    // back onto an item selects it again.
    MenuItem* current = itemForTouch(touch->getLocation());
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::ccTouchEnded(Touch*, Event*) {
    if (!tracking_) return;
    // Both fields are reset before the action runs, so code called from it finds the menu idle.
    tracking_ = false;
    RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    if (item) {
        // The item's action may take the menu away: both stay alive for it.
        RefPtr<Menu> self(this);
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}  // namespace engine
