#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// An item showing one of three images: normal, selected (while pressed) and
// disabled; an image that is missing falls back to the normal one. Its size is
// the normal image's.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    template <class T, class U>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (U::*selector)(Ref*)) {
        return create(normal, selected, nullptr, target, selector);
    }
    template <class T, class U>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (U::*selector)(Ref*)) {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, selector);
        return item;
    }
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled);
    const char* typeName() const override { return "MenuItemSprite"; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

  private:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
