#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

// Builds the one-button modal message the screens share: a grey colour layer
// (200, 200, 200, 255) fading to opacity 128 over 1.0 s, the panel
// "sh_inAppChild.png" at the centre of the visible area, the text in
// "nukamiso", colour (1, 1, 1), centred, at (panel x - 90, panel y - 300), and
// an OK button "sh_yesBtn.png" in a menu at (panel x - 100, panel y - 480) with
// touch priority -133 (items spaced by 100).
//
// The caller chooses the parent: the screen itself (z-order 10 in most uses)
// or the screen's NoTouchLayer (z-order 1), in which case removing the blocker
// takes the whole dialog away. The OK handler is the caller's: it plays
// whatever sound the screen wants and removes the dialog.
class NoticeDialog {
  public:
    static constexpr int kMenuPriority = -133;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr unsigned char kFadeOpacity = 128;
    static constexpr float kTextSize = 35;
    static constexpr float kButtonPadding = 100;
    // Offsets from the panel's position, in the panel's own space.
    static constexpr float kTextDx = -90;
    static constexpr float kTextDy = -300;
    static constexpr float kMenuDx = -100;
    static constexpr float kMenuDy = -480;

    struct Options {
        // Z-order and tag of the colour layer in its parent.
        int layerZOrder = 10;
        int layerTag = -1;
        int panelTag = -1;
        int buttonTag = -1;
        std::string text;
        float textSize = kTextSize;
        // Called with the OK button as sender.
        engine::MenuItem::Callback onOk;
    };

    // The nodes made, for callers that add to the panel or look at it.
    struct Parts {
        engine::LayerColor* layer = nullptr;
        engine::Sprite* panel = nullptr;
        engine::Label* text = nullptr;
        engine::Menu* menu = nullptr;
        engine::MenuItemImage* button = nullptr;
    };

    // Builds the dialog on `parent`. A null parent builds nothing.
    static Parts show(engine::Node* parent, const Options& options);
    // Builds the dialog under the NoTouchLayer (tag 111) the caller has just
    // added to `screen`; without one it logs a line and builds nothing.
    static Parts showOnBlocker(engine::Node* screen, const Options& options);
};
