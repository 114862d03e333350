/*
 * Stores a menu entry's action and runs it on activate(). A target with selector and a callback
 * replace each other, so the one set last is the one called.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() {
    return createNode<MenuItem>();
}

bool MenuItem::init() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    return true;
}

std::string MenuItem::describeExtras() const {
    return std::string(" enabled=") + (enabled_ ? "1" : "0");
}

void MenuItem::setTarget(Ref* target, MenuSelector selector) {
    listener_ = target;
    selector_ = selector;
    callback_ = nullptr;
}

void MenuItem::setCallback(Callback callback) {
    callback_ = std::move(callback);
    listener_ = nullptr;
    selector_ = nullptr;
}

void MenuItem::activate() {
    if (!enabled_) return;
    // The handler may remove this item (or its whole menu).
    RefPtr<MenuItem> self(this);
    if (listener_ && selector_) {
        // Keeps the target alive until its own member function returns.
        RefPtr<Ref> listener = listener_;
        (listener.get()->*selector_)(this);
    } else if (callback_) {
        // Calls a copy, since the handler may replace callback_ while it runs.
        auto callback = callback_;
        callback(this);
    }
}

Rect MenuItem::rect() const {
    // Turns the anchor position into the lower-left corner: a 100 by 40 item anchored at its
    // middle and placed at (0, 0) gives (-50, -20).
    const Vec2 anchor = getAnchorPointInPoints();
    return Rect(position_.x - anchor.x, position_.y - anchor.y, contentSize_.width, contentSize_.height);
}

}  // namespace engine
