// Every screen and dialog reached as a player reaches it, checked for the two
// layout faults a script can see: a label whose text box runs past the panel
// (or the screen) it stands on, and two menu items of one screen that overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/ui/NoTouchLayer.h"
#include "tests/support/GameHarness.h"

namespace {

const engine::Rect kScreen(0, 0, 640, 1136);

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible() || node->getOpacity() == 0) return false;
    }
    return true;
}

// The node's own content rectangle in world space.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;  // rounding of the text measure
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 0.5f;  // items may touch edge to edge
    return a.getMinX() + kTouch < b.getMaxX() && b.getMinX() + kTouch < a.getMaxX() &&
           a.getMinY() + kTouch < b.getMaxY() && b.getMinY() + kTouch < a.getMaxY();
}

// The picture a label stands on: the nearest sprite above it that is not part
// of a button; the screen when there is none.
engine::Rect panelOf(const engine::Node* label, std::string* name) {
    for (const engine::Node* n = label->getParent(); n; n = n->getParent()) {
        if (dynamic_cast<const engine::MenuItem*>(n)) continue;
        if (dynamic_cast<const engine::Sprite*>(n) &&
            !dynamic_cast<const engine::MenuItem*>(n->getParent())) {
            *name = n->describe();
            return worldRect(n);
        }
    }
    *name = "the screen";
    return kScreen;
}

// Dialogs stand over the screen: items are compared with the items of their
// own layer only, the nearest colour layer, touch blocker or picture laid
// straight on the screen's layer above them (a background with its board, the
// collection book's detail panel).
const engine::Node* layerOf(const engine::Node* node) {
    for (const engine::Node* n = node->getParent(); n; n = n->getParent()) {
        if (dynamic_cast<const engine::LayerColor*>(n) || dynamic_cast<const NoTouchLayer*>(n)) return n;
        const engine::Node* layer = n->getParent();
        if (dynamic_cast<const engine::Sprite*>(n) && layer &&
            dynamic_cast<const engine::Scene*>(layer->getParent()))
            return n;
    }
    return nullptr;
}

void collect(const engine::Node* node, std::vector<const engine::Node*>* labels,
             std::vector<const engine::Node*>* items) {
    if (!shown(node)) return;
    if (dynamic_cast<const engine::Label*>(node)) labels->push_back(node);
    if (dynamic_cast<const engine::MenuItem*>(node) &&
        !dynamic_cast<const engine::MenuItemToggle*>(node->getParent()))
        items->push_back(node);
    for (const engine::Node* child : node->getChildren()) collect(child, labels, items);
}

class ScreenLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.set("Story", "false"));
        ASSERT_TRUE(game.launch()) << game.failure();
        game.step(3.0);
    }

    // Checks the running scene; `overlapping` names the menus whose items
    // overlap on purpose (by their paths).
    void check(const std::string& screen, const std::vector<std::string>& overlapping = {}) {
        SCOPED_TRACE(screen);
        std::set<const engine::Node*> allowed;
        for (const std::string& path : overlapping) {
            const engine::Node* menu = game.node(path);
            ASSERT_NE(menu, nullptr) << path;
            allowed.insert(menu);
        }
        std::vector<const engine::Node*> labels, items;
        collect(engine::Director::getInstance()->getRunningScene(), &labels, &items);
        for (const engine::Node* label : labels) {
            std::string panel;
            const engine::Rect box = worldRect(label);
            const engine::Rect owner = panelOf(label, &panel);
            EXPECT_TRUE(inside(box, owner))
                << label->describe() << " at (" << box.getMinX() << ", " << box.getMinY() << ")-("
                << box.getMaxX() << ", " << box.getMaxY() << ") runs past " << panel;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const engine::Node* a = items[i];
                const engine::Node* b = items[j];
                if (layerOf(a) != layerOf(b)) continue;
                if (a->getParent() == b->getParent() && allowed.count(a->getParent())) continue;
                EXPECT_FALSE(overlap(worldRect(a), worldRect(b)))
                    << a->describe() << "\n overlaps " << b->describe();
            }
        }
    }

    GameHarness game;
};

TEST_F(ScreenLayoutTest, GameScreenTrayAndNotices) {
    check("game screen");
    ASSERT_TRUE(game.press("255/3/5/0")) << game.lastError();
    game.step(1.0);
    check("food tray");
    ASSERT_TRUE(game.set("ProvisionalSatiety", "100"));
    game.tap(65, 551);
    game.step(1.5);
    ASSERT_NE(game.node("255/3/111/1000"), nullptr);
    check("full-dog notice");
}

TEST_F(ScreenLayoutTest, EvolutionPictureAndBonusDialog) {
    ASSERT_TRUE(game.set("EvolutionExp", "9"));
    ASSERT_TRUE(game.set("Frog", "3"));
    ASSERT_TRUE(game.restart());
    game.step(3.0);
    ASSERT_TRUE(game.press("255/3/5/0"));
    game.step(1.0);
    game.tap(65, 466);
    game.step(5.0);
    check("evolution picture");
    game.step(5.5);
    ASSERT_NE(game.node("255/930/510"), nullptr);
    check("evolution bonus");
}

TEST_F(ScreenLayoutTest, MiniGame) {
    ASSERT_TRUE(game.press("255/3/5/1"));
    game.step(1.0);
    check("mini game");
}

TEST_F(ScreenLayoutTest, ShopPagesAndCountDialog) {
    ASSERT_TRUE(game.set("Currency", "120"));
    ASSERT_TRUE(game.press("255/3/5/2"));
    game.step(1.0);
    const std::vector<std::string> tabs = {"#0/0/1/#0"};
    check("shop food page", tabs);
    for (int tab = 3; tab <= 6; ++tab) {
        ASSERT_TRUE(game.press("#0/0/1/#0/" + std::to_string(tab))) << game.lastError();
        check("shop tab " + std::to_string(tab), tabs);
    }
    ASSERT_TRUE(game.press("#0/0/1/#0/2"));
    ASSERT_TRUE(game.press("#0/0/1/7/#7/12")) << game.lastError();
    game.step(1.1);
    ASSERT_NE(game.node("#0/100/28"), nullptr);
    check("shop count dialog", tabs);
}

TEST_F(ScreenLayoutTest, SettingsAndItsNotice) {
    ASSERT_TRUE(game.set("MiniGameFlug", "false"));
    ASSERT_TRUE(game.set("MiniGameTime", "2"));
    ASSERT_TRUE(game.press("255/3/5/4"));
    game.step(1.0);
    check("settings");
    game.step(2.5);
    ASSERT_NE(game.node("#0/900"), nullptr);
    check("settings notice");
}

TEST_F(ScreenLayoutTest, CollectionBookAndDetail) {
    ASSERT_TRUE(game.set("Collection7", "true"));
    ASSERT_TRUE(game.press("255/3/5/3"));
    game.step(1.0);
    check("collection book");
    ASSERT_TRUE(game.press("#0/#2/17")) << game.lastError();
    game.step(2.0);
    check("collection detail");
}

}  // namespace
