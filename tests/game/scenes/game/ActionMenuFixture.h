#pragma once

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/bridge/AdManager.h"
#include "host/desktop/DesktopHost.h"
#include "tests/game/scenes/game/GameSceneFixture.h"

// The game screen with its action menu, for the notices, timers and shares.
class ActionMenuTest : public GameSceneTest {
  protected:
    // Notice layers of the game screen.
    static constexpr int kMiniGameNotice = 900;
    static constexpr int kLoginNotice = 950;
    static constexpr int kLineNotice = 925;
    static constexpr int kTwitterNotice = 926;

    // Opens a game screen with the bars held still.
    GameScene* openStill() {
        if (!open()) return nullptr;
        stopCountdown();
        return screen;
    }

    bool showing(int layerTag) const { return screen->getChildByTag(layerTag) != nullptr; }

    // Which of the four notices of the queue show now, as their layer tags.
    std::vector<int> notices() const {
        std::vector<int> tags;
        for (int tag : {kMiniGameNotice, kLoginNotice, kLineNotice, kTwitterNotice, 927}) {
            if (showing(tag)) tags.push_back(tag);
        }
        return tags;
    }

    // Presses the OK button of a notice of the screen (its menu is the
    // panel's second child).
    void pressOk(int layerTag, int panelTag, int buttonTag) {
        const std::string path = "255/" + std::to_string(layerTag) + "/" + std::to_string(panelTag) + "/#1/" +
                                 std::to_string(buttonTag);
        ASSERT_TRUE(game.press(path)) << game.lastError();
    }

    // An item of the share and arrow menu.
    engine::MenuItemSprite* shareMenuItem(int tag) {
        return dynamic_cast<engine::MenuItemSprite*>(game.node("255/3/3/" + std::to_string(tag)));
    }

    // The menu item at `path` shows `image`.
    bool itemShows(const std::string& path, const std::string& image) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(game.node(path));
        auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        return normal && normal->getImageName() == image;
    }

    // The colour the player sees on a share button (its image's tint).
    engine::Color3B buttonColour(int tag) {
        engine::MenuItemSprite* item = shareMenuItem(tag);
        if (!item || !item->getNormalImage()) return {0, 0, 0};
        return item->getNormalImage()->getColor();
    }

    static bool isWhite(const engine::Color3B& c) { return c.r == 255 && c.g == 255 && c.b == 255; }
    static bool isGrey(const engine::Color3B& c) { return c.r == 105 && c.g == 105 && c.b == 105; }

    // The text of the action layer's wait notice (blocker 111, layer 100).
    std::string waitNoticeText(int panelTag) {
        engine::Node* label = game.node("255/3/111/100/" + std::to_string(panelTag) + "/#0");
        auto* text = dynamic_cast<engine::Label*>(label);
        return text ? text->getString() : "";
    }

    // Sets slot 0's satiety and provisional satiety.
    static void setSatiety(int value) {
        store()->saveToSatietyValue(value);
        store()->saveToProvisionalSatiety(value);
    }

    // Host lines that start with `method`.
    static int countCalls(const std::vector<std::string>& lines, const std::string& method) {
        int n = 0;
        for (const std::string& line : lines) {
            if (line == method || line.rfind(method + " ", 0) == 0) ++n;
        }
        return n;
    }
};
