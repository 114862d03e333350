#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// An item showing a label (or any node); its size is the label's. Disabled it
// shows the label in the disabled colour; pressed it grows to 1.2.
class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label);
    template <class T, class U>
    static MenuItemLabel* create(Node* label, T* target, void (U::*selector)(Ref*)) {
        MenuItemLabel* item = create(label);
        if (item) item->setTarget(target, selector);
        return item;
    }
    static MenuItemLabel* create(Node* label, Callback callback);
    bool initWithLabel(Node* label);
    const char* typeName() const override { return "MenuItemLabel"; }
    std::string describeExtras() const override;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void activate() override;

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

  private:
    Node* label_ = nullptr;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1;
};

}  // namespace engine
