/*
 * Tests the shop screen by tapping nodes at their place on the screen and then comparing the node
 * tree, the stored values and the logs of host and audio calls. The free functions walk the tree,
 * turn boxes into design coordinates and measure the visible part of a picture; the fixture adds
 * the shop's own lookups for tabs, buy buttons and panels. Since taps go by position, a hidden or
 * covered button can be tapped to prove that it does not answer. Reading a log empties it, so the
 * order of presses and readings matters throughout.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/scenes/game/GameScene.h"
#include "game/scenes/shop/ShopCatalogue.h"
#include "game/scenes/shop/ShopScene.h"
#include "tests/support/ScreenFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using Lines = std::vector<std::string>;
using Settings = ScreenFixture::Settings;

const std::string kButtonSound = "playEffect sound.mp3 loop=0";
const std::string kGetSound = "playEffect slider_get_pointItem.mp3 loop=0";

std::string event(const std::string& label) {
    return "sendEvent \"みせ画面\" \"" + label + "\"";
}

// Searches depth first and leaves out the root itself. A child's whole subtree is searched before
// the next sibling, so where a tag occurs twice, one deep under the first child wins over one
// directly on the second. A null root gives null, which lets lookups be chained and leaves the
// check to tapNode.
Node* findTag(Node* root, int tag) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getTag() == tag) return child;
        if (Node* found = findTag(child, tag)) return found;
    }
    return nullptr;
}

// Visits a parent before its children and does not visit the root. The root must not be null.
void forEachNode(Node* root, const std::function<void(Node*)>& visit) {
    for (Node* child : root->getChildren()) {
        visit(child);
        forEachNode(child, visit);
    }
}

bool isUnder(const Node* node, const Node* ancestor) {
    // Starts from the parent, so a node does not count as being under itself. A null node is under
    // nothing.
    for (node = node ? node->getParent() : nullptr; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

bool shown(const Node* node) {
    // One hidden ancestor is enough to hide a node, so its own flag alone would not do: the rows
    // of a closed page may be visible themselves while their page is not.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A box in a node's own space, in design coordinates.
Rect worldRect(const Node* node, const Rect& box) {
    const Vec2 a = node->convertToWorldSpace(box.origin);
    const Vec2 b = node->convertToWorldSpace(Vec2{box.getMaxX(), box.getMaxY()});
    // A flipped node swaps its corners, so the smaller coordinates become the origin and the size
    // is taken without its sign. Corners at (100, 50) and (60, 80) give a box at (60, 50) that is
    // 40 by 30.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect worldRect(const Node* node) {
    return worldRect(node, Rect(Vec2{0, 0}, node->getContentSize()));
}

// The part of a picture that is drawn (alpha above 1/16), in its own space
// with y up; the whole picture when it cannot be read.
Rect opaqueBox(const std::string& file, const engine::Size& size) {
    // Kept for the whole run and keyed by the file name alone, so a picture is read and scanned
    // once. The size handed in matters on the first call for a file, and there only if the picture
    // yields no box.
    static std::map<std::string, Rect> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    Rect box(Vec2{0, 0}, size);
    // WANKO_ASSETS names the folder of the pictures. Without it, or when loading or converting
    // fails, the surfaces are null and the box stays the full size.
    const char* assets = std::getenv("WANKO_ASSETS");
    SDL_Surface* loaded = assets ? IMG_Load((std::string(assets) + "/" + file).c_str()) : nullptr;
    // In this format the bytes of a pixel lie in the order red, green, blue, alpha on every
    // platform, so alpha is at offset 3 of each four.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
        // The bounds start inside out, so the first pixel found sets all four. If maxX is still -1
        // after the scan, no pixel was opaque enough.
        int minX = rgba->w, minY = rgba->h, maxX = -1, maxY = -1;
        for (int y = 0; y < rgba->h; ++y) {
            // A row may be padded beyond its pixels, so rows are stepped by the pitch in bytes and
            // not by width times four.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                if (row[x * 4 + 3] <= 16) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        // Picture rows count down from the top while node space has y up, so the lowest drawn row
        // becomes the box's origin. In a picture 100 high with drawn rows 10 to 29, y is 100 - 1 -
        // 29 = 70 and the height is 20. The box takes one pixel as one unit of the node's space.
        if (maxX >= 0)
            box = Rect(static_cast<float>(minX), static_cast<float>(rgba->h - 1 - maxY),
                       static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1));
    }
    // SDL accepts a null surface here, so the failed cases need no branch of their own.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return cache[file] = box;
}

// A label's box holds its glyphs' side bearings: a picture may meet it by
// this much with no ink touching.
constexpr float kBearingSlack = 7;

// Overlap by more than `slack` on both axes (touching edges are fine).
bool overlaps(const Rect& a, const Rect& b, float slack) {
    // The width and height of the shared area, negative when the boxes lie apart. With a spanning
    // 0 to 100 and b spanning 95 to 200, w is 5: too much for a slack of 2, allowed for a slack of
    // 7. Both axes must exceed the slack, so boxes that only share a column do not count.
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > slack && h > slack;
}

std::string show(const Rect& r) {
    // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    return "(" + std::to_string(r.getMinX()) + "," + std::to_string(r.getMinY()) + " " +
           std::to_string(r.size.width) + "x" + std::to_string(r.size.height) + ")";
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
}

// What the player sees of a node: a picture's drawn part, a button's
// picture, a label's box.
Rect drawnRect(const Node* node) {
    // Menu items are tested first and measured by their first child, because the item's own box
    // may be larger than its picture. An item without children falls through to the cases below.
    if (dynamic_cast<const engine::MenuItem*>(node) && node->getChildrenCount() > 0) {
        return drawnRect(node->getChildren()[0]);
    }
    // A sprite without an image name has no file to scan, so it is measured by its full box.
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node); sprite && !sprite->getImageName().empty()) {
        return worldRect(node, opaqueBox(sprite->getImageName(), node->getContentSize()));
    }
    return worldRect(node);
}

bool inside(const Rect& inner, const Rect& outer) {
    // Half a unit is allowed on each side for rounding: an edge at -0.4 still counts as inside an
    // outer edge at 0, one at -0.6 does not.
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

std::string textOf(const Node* node) {
    // The cast gives null for a null node and for one that is no label, and both then read as
    // empty text. Calls can therefore be made on any lookup result.
    auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getString() : "";
}

std::string imageOf(const Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getImageName() : "";
}

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
    // GoogleTest appends this to the test's name, so the names in a table must be unique and made
    // of letters, digits and underscores.
    return tested.param.name;
}

bool isText(const Node* node) {
    return dynamic_cast<const engine::Label*>(node) != nullptr;
}

bool isPicture(const Node* node) {
    return dynamic_cast<const engine::Sprite*>(node) != nullptr;
}

// A node as a failure message names it: its text, its image or its type and tag.
std::string describe(const Node* node) {
    // GCC 12 reports a false overlapping copy (-Wrestrict) in std::string inlined at -O2 and above.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (!textOf(node).empty()) return "\"" + textOf(node) + "\"";
#ifndef __clang__
#pragma GCC diagnostic pop
#endif
    if (!imageOf(node).empty()) return imageOf(node);
    return std::string(node->typeName()) + "#" + std::to_string(node->getTag());
}

int count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class ShopTest : public ScreenFixture {
  protected:
    // Opens the shop on a store holding `settings`, with the opening's calls taken.
    void open(const Settings& settings = {}) {
        // The table-driven tests call this once per case, so node pointers taken before the call
        // must not be used after it.
        openScene(&ShopScene::createShopScene, settings);
        ASSERT_NE(shop(), nullptr);
    }
    ShopScene* shop() { return dynamic_cast<ShopScene*>(game.node("#0")); }
    Node* tagged(int tag) { return findTag(shop(), tag); }
    void tapNode(Node* node) {
        ASSERT_NE(node, nullptr);
        // The tap lands on whatever lies at the centre of the node, not on the node itself. Tests
        // use this both to press a button and to show that a blocker or a closed page keeps it out
        // of reach.
        const Vec2 centre = node->convertToWorldSpace(
            Vec2{node->getContentSize().width / 2, node->getContentSize().height / 2});
        game.tap(centre.x, centre.y);
    }
    // Tabs carry consecutive tags in page order, so the page number counted from 0 is the offset.
    // The search runs on the board, where the tabs are.
    void tapTab(int page) { tapNode(findTag(shop()->getBoard(), ShopScene::kTagFirstTab + page)); }
    // The item's buy button, after opening its page.
    void tapBuy(const std::string& key) {
        const ShopItem* item = ShopCatalogue::findByKey(key);
        ASSERT_NE(item, nullptr) << key;
        // The button can be tapped only while its page is showing. The tab press comes with an
        // event and a sound of its own, so callers find both in the logs ahead of the purchase.
        tapTab(item->page);
        tapNode(findTag(shop()->getPage(ShopScene::kTagFirstPage + item->page), item->buyTag));
    }
    // The shop's confirmation panel, or null.
    Node* confirmationPanel() {
        // The confirmation and the notice use the same two tags. What tells them apart is the
        // parent: here the dim layer hangs on the shop itself, for a notice it hangs under the
        // blocker.
        Node* dim = shop()->getChildByTag(ShopScene::kTagDimLayer);
        return dim ? dim->getChildByTag(ShopScene::kTagDialogPanel) : nullptr;
    }
    // The panel of the notice hanging under the blocker, or null.
    Node* noticePanel() {
        Node* blocker = shop()->getChildByTag(ShopScene::kTagNoTouch);
        Node* dim = blocker ? blocker->getChildByTag(ShopScene::kTagDimLayer) : nullptr;
        return dim ? dim->getChildByTag(ShopScene::kTagDialogPanel) : nullptr;
    }
    // The label of a panel whose text is `text`, or null.
    static Node* labelWithText(Node* root, const std::string& text) {
        Node* found = nullptr;
        // The walk goes on to the end, but the first match in tree order is kept. The whole text
        // must be equal, line breaks included.
        forEachNode(root, [&](Node* n) {
            if (!found && textOf(n) == text) found = n;
        });
        return found;
    }
    // The value label beside the one reading `caption` (same line).
    static std::string valueBeside(Node* panel, const std::string& caption) {
        Node* left = labelWithText(panel, caption);
        // A missing label comes back as a marker text, so a failed comparison names the caption
        // that was not found.
        if (!left) return "<no " + caption + ">";
        for (Node* n : panel->getChildren()) {
            // Being on the same line means having exactly the same y. This holds for labels placed
            // with the same number, so a value moved by even a fraction would no longer be found.
            if (n != left && dynamic_cast<engine::Label*>(n) && n->getPositionY() == left->getPositionY()) {
                return textOf(n);
            }
        }
        return "<no value>";
    }
};

TEST_F(ShopTest, OpensOnTheFoodPageWithEveryPageHoldingItsRows) {
    open({{"Currency", "1500"}});
    EXPECT_EQ(hostAtEntry, Lines{"sendAppView \"みせ画面\""});
    EXPECT_EQ(textOf(shop()->getOwnedLabel()), "1500 枚");

    struct Page {
        std::vector<std::string> keys;
        int separators;
    };
    // Listed in page order, from the food page to the dogs, with the keys of the items expected on
    // each.
    const Page pages[] = {
        {{"meet", "imo", "kiya", "kaeru"}, 4},
        {{"fish", "gold", "sweet"}, 4},
        {{"sweetSet", "otaSet", "megaSet"}, 4},
        {{"Gim", "mGim", "tGim", "sGim"}, 4},
        {{"Dog", "Dog2"}, 3},
    };
    const ShopScene::Catalogue& catalogue = shop()->getCatalogue();
    for (int p = 0; p < ShopCatalogue::kPageCount; ++p) {
        SCOPED_TRACE(p);
        Node* page = shop()->getPage(ShopScene::kTagFirstPage + p);
        ASSERT_NE(page, nullptr);
        // Each page is built at opening, and only the first is showing. The checks below therefore
        // work on hidden pages too, without pressing a tab.
        EXPECT_EQ(page->isVisible(), p == 0);
        int separators = 0;
        forEachNode(page, [&](Node* n) { separators += imageOf(n) == "sh_lineBar.png"; });
        EXPECT_EQ(separators, pages[p].separators);
        int buttons = 0;
        // The buy buttons take the tags 12 to 27. That is sixteen tags, as many as the five pages
        // have items: 4 + 3 + 3 + 4 + 2.
        forEachNode(page, [&](Node* n) { buttons += n->getTag() >= 12 && n->getTag() <= 27; });
        EXPECT_EQ(buttons, static_cast<int>(pages[p].keys.size()));
        for (const std::string& key : pages[p].keys) {
            SCOPED_TRACE(key);
            const ShopItem& item = *ShopCatalogue::findByKey(key);
            for (int entry :
                 {ShopScene::kImage, ShopScene::kName, ShopScene::kDescription, ShopScene::kBuyButton}) {
                // Has to be fatal, because at() on the next line would throw for a missing key.
                ASSERT_TRUE(catalogue[entry].count(key));
                EXPECT_TRUE(isUnder(catalogue[entry].at(key).get(), page)) << entry;
            }
            EXPECT_EQ(textOf(catalogue[ShopScene::kName].at(key).get()), item.name);
            EXPECT_EQ(catalogue[ShopScene::kBuyButton].at(key)->getTag(), item.buyTag);
            // Only the meal-ticket foods have a price column.
            EXPECT_EQ(catalogue[ShopScene::kCostLabel].count(key), p == 0 ? 1u : 0u);
            if (p == 0) {
                EXPECT_EQ(textOf(catalogue[ShopScene::kCostLabel].at(key).get()), item.priceLabel());
            }
        }
    }
}

TEST(ShopCatalogueTest, APriceLabelIsThePriceInMealTicketsAndNoneWithoutOne) {
    const std::map<std::string, std::string> labels = {
        {"meet", "50枚"}, {"imo", "50枚"}, {"kiya", "100枚"}, {"kaeru", "100枚"}};
    for (const ShopItem& item : ShopCatalogue::items()) {
        SCOPED_TRACE(item.key);
        // The map holds the four items sold for meal tickets. Any other item in the catalogue must
        // give an empty label, so a new food with a ticket price has to be added here.
        const auto label = labels.find(item.key);
        EXPECT_EQ(item.priceLabel(), label == labels.end() ? "" : label->second);
    }
}

TEST_F(ShopTest, EveryPageIsLegibleNothingOverlapsAndAllStaysOnThePage) {
    // Seven digits make the owned count long, so that its label is checked against its neighbours
    // at a demanding width.
    open({{"Currency", "1000000"}});
    const Rect screen(0, 0, 640, 1136);
    for (int p = 0; p < ShopCatalogue::kPageCount; ++p) {
        SCOPED_TRACE(p);
        tapTab(p);
        Node* page = shop()->getPage(ShopScene::kTagFirstPage + p);
        ASSERT_TRUE(page->isVisible());
        // Measured after the tab was pressed, once for each page, since the parts inside are held
        // against this box as well as against the screen.
        const Rect pageRect = worldRect(page);
        EXPECT_TRUE(inside(pageRect, screen));

        // What the player reads and presses on this page and around it. The
        // tabs overlap one another by design.
        struct Part {
            std::string name;
            Rect rect;
            bool tab;
            bool text;
            bool picture;
        };
        std::vector<Part> parts;
        forEachNode(page, [&](Node* n) {
            // Menus are left out because they are containers, and the contents of a menu item
            // because the item already stands for its picture. Keeping them would report a button
            // as overlapping itself.
            if (!shown(n) || dynamic_cast<engine::Menu*>(n) ||
                dynamic_cast<engine::MenuItem*>(n->getParent()))
                return;
            parts.push_back({describe(n), drawnRect(n), false, isText(n), isPicture(n)});
            EXPECT_TRUE(inside(parts.back().rect, pageRect)) << parts.back().name;
        });
        for (Node* n : shop()->getBoard()->getChildren()) {
            // The pages are children of the board too. The open one has been collected above and
            // the others are closed.
            if (n->getTag() >= ShopScene::kTagFirstPage && n->getTag() <= ShopScene::kTagDogPage) continue;
            if (!dynamic_cast<engine::Menu*>(n)) {
                parts.push_back({describe(n), drawnRect(n), false, isText(n), isPicture(n)});
                continue;
            }
            for (Node* item : n->getChildren()) {
                // The tags 2 to 6 mark the tabs. A menu item counts as neither text nor picture,
                // so it is held to the tighter slack of 2 against its neighbours.
                parts.push_back({describe(item), drawnRect(item), item->getTag() >= 2 && item->getTag() <= 6,
                                 false, false});
            }
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(inside(parts[i].rect, screen)) << parts[i].name;
            // Starting at i + 1 compares each pair once and no part with itself.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[i].tab && parts[j].tab) continue;
                // Only a picture next to a label gets the wider slack, in either order, as the
                // label's box has empty room around its glyphs. Two labels or two pictures may
                // overlap by 2 at most.
                const bool pictureAndText =
                    (parts[i].picture && parts[j].text) || (parts[i].text && parts[j].picture);
                EXPECT_FALSE(overlaps(parts[i].rect, parts[j].rect, pictureAndText ? kBearingSlack : 2))
                    << parts[i].name << " overlaps " << parts[j].name << " " << show(parts[i].rect) << " "
                    << show(parts[j].rect);
            }
        }
    }
}

TEST_F(ShopTest, TheOwnedCountStandsItsWidthRightOfTheIconAndALongOneStaysOnTheBoard) {
    struct Case {
        const char* tickets;
        bool standardPlace;
    };
    // Up to seven digits the count fits between the icon and the board's edge.
    const Case cases[] = {
        {"0", true}, {"1500", true}, {"99999", true}, {"1000000", false}, {"9999999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickets);
        open({{"Currency", c.tickets}});
        engine::Label* label = shop()->getOwnedLabel();
        EXPECT_EQ(textOf(label), std::string(c.tickets) + " 枚");
        Node* icon = nullptr;
        for (Node* n : shop()->getBoard()->getChildren()) {
            // Found by its picture file.
            if (imageOf(n) == "sh_foodTicketBig.png") icon = n;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(label->getPositionY(), icon->getPositionY());
        if (c.standardPlace) {
            // The label's x is the icon's x plus the label's own width. With an icon at 100, a
            // label 80 wide stands at 180 and one 120 wide at 220, so a longer count moves further
            // right.
            EXPECT_FLOAT_EQ(label->getPositionX(), icon->getPositionX() + label->getContentSize().width);
        }
        // Holds for every count, the long ones included, for which no exact place is demanded.
        // Together with the overlap check below it leaves them just the room between the icon and
        // the right edge.
        EXPECT_LE(worldRect(label).getMaxX(), 616.5f);
        EXPECT_FALSE(overlaps(worldRect(label), drawnRect(icon), kBearingSlack));
    }
}

TEST_F(ShopTest, TabsOpenTheirPageAndAnyPressPlaysTheSound) {
    open();
    struct Press {
        int tabTag;
        int visiblePage;
    };
    // The open tab pressed again keeps its page.
    const Press presses[] = {{6, 11}, {6, 11}, {3, 8}, {5, 10}, {4, 9}, {2, 7}, {2, 7}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.tabTag);
        // Tab and page tags run in step, five apart: tab 2 opens page 7 and tab 6 opens page 11.
        // The five pages are all checked, so a second page left open would show up.
        tapNode(findTag(shop()->getBoard(), press.tabTag));
        for (int page = 7; page <= 11; ++page)
            EXPECT_EQ(shop()->getPage(page)->isVisible(), page == press.visiblePage);
        EXPECT_EQ(game.hostLines(), Lines{event("みせ_「みせの切替」ボタン")});
        EXPECT_EQ(game.audioLines(), Lines{kButtonSound});
    }
    // A sender that is no tab changes nothing but still sounds.
    engine::RefPtr<Node> stray(Node::create());
    stray->setTag(12);
    // Called directly, since no button on the screen would send a foreign tag. The node has no
    // parent, so the RefPtr is what keeps it alive during the call. Page 7 was opened by the last
    // press and has to stay open.
    shop()->didSelectedTab(stray.get());
    EXPECT_TRUE(shop()->getPage(7)->isVisible());
    EXPECT_EQ(game.audioLines(), Lines{kButtonSound});
}

TEST_F(ShopTest, TheGameScreenOpensTheShopInItsPlace) {
    ASSERT_TRUE(game.set("Story", "false")) << game.lastError();
    ASSERT_TRUE(game.launch()) << game.failure();
    auto* screen = dynamic_cast<GameScene*>(game.node("255"));
    ASSERT_NE(screen, nullptr);
    // The game screen is asked to change by number, and the change shows after one frame as a
    // running cross fade.
    screen->doSceneChange(2);
    game.step(1.0 / 60);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionCrossFade");
    game.step(0.6);
    EXPECT_NE(shop(), nullptr);
    // One scene on the stack means that the shop replaced the game screen instead of being pushed
    // on top of it.
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(ShopTest, BackLeavesForANewGameScreenThroughASecondLongCrossFade) {
    open();
    Node* back = nullptr;
    for (Node* n : shop()->getBoard()->getChildren()) {
        // The back button is known by being alone in its menu, while the tabs share theirs. A
        // second menu with a single item on the board would make this choice ambiguous.
        if (dynamic_cast<engine::Menu*>(n) && n->getChildrenCount() == 1) back = n->getChildren()[0];
    }
    tapNode(back);
    // The new game screen is built (and starts its music) before the button sounds.
    const Lines host = game.hostLines();
    ASSERT_FALSE(host.empty());
    // The press reports its event before the new screen is built, so it stands first in the log,
    // whatever that screen sends afterwards.
    EXPECT_EQ(host.front(), event("みせ_「もどる」ボタン"));
    const Lines audio = game.audioLines();
    EXPECT_EQ(count(audio, kButtonSound), 1);
    EXPECT_EQ(audio.back(), kButtonSound);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionCrossFade");
    // After 0.9 seconds the fade is still running and after 1.1 it is over, so it lasts about one
    // second.
    game.step(0.9);
    EXPECT_STREQ(director->getRunningScene()->typeName(), "TransitionCrossFade");
    game.step(0.2);
    Node* screen = game.node("#0");
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->typeName(), "GameScene");
}

struct PurchaseCase {
    const char* name;
    int tickets;
    const char* key;
    int minusPresses;  // pressed first, from the count of 1
    int plusPresses;
    int shownCount;
    bool buy;
    int ticketsAfter;
    const char* storeKey;
    int added;
};

// GoogleTest finds this through the type's namespace and prints the case by name instead of
// dumping its bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopPurchaseTest : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseTest, TheCountStaysWithinTheTicketsAndBuyingBooksIt) {
    const PurchaseCase& c = GetParam();
    open({{"Currency", std::to_string(c.tickets)}});
    // Read from the store after opening, so the test depends on the amount added and not on the
    // stock a new game begins with.
    const int foodBefore = std::stoi(game.store(c.storeKey));
    const ShopItem& item = *ShopCatalogue::findByKey(c.key);

    // No tab is pressed first: the shop opens on the food page, and the items in this table are
    // all foods.
    tapNode(findTag(shop(), item.buyTag));
    Node* panel = confirmationPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(shop()->getChildByTag(ShopScene::kTagNoTouch), nullptr);
    // Both logs are read here, so the later readings begin after the press that opened the panel.
    EXPECT_EQ(game.hostLines(), Lines{event("みせ_「買うよ」ボタン")});
    EXPECT_EQ(game.audioLines(), Lines{kButtonSound});
    EXPECT_EQ(textOf(labelWithText(panel, "1コ買うの？")), "1コ買うの？");
    EXPECT_EQ(valueBeside(panel, "所持食けん枚数"), std::to_string(c.tickets) + "枚");
    EXPECT_NE(labelWithText(panel, item.dialogName), nullptr);

    // The blocker keeps the shop underneath still.
    tapTab(4);
    EXPECT_TRUE(shop()->getPage(7)->isVisible());
    EXPECT_EQ(game.hostLines(), Lines{});

    int effective = 0;
    // The minus presses come first, while the count is 1, where they must have no effect.
    for (int i = 0; i < c.minusPresses; ++i) tapNode(findTag(panel, ShopScene::kTagMinus));
    for (int i = 0; i < c.plusPresses; ++i) tapNode(findTag(panel, ShopScene::kTagPlus));
    // The number of presses that changed the count, taken from the count shown at the end; only
    // those make a sound. With 250 tickets and meat at 50, the minus press does nothing and the
    // six plus presses reach 5 after four. That makes 5 - 1 = 4 sounds, while all seven presses
    // send an event.
    effective = c.shownCount - 1;
    const std::string question = std::to_string(c.shownCount) + "コ買うの？";
    EXPECT_NE(labelWithText(panel, question), nullptr) << question;
    EXPECT_EQ(shop()->getBuyCount(), c.shownCount);
    // The required tickets show the unit price whatever the count.
    EXPECT_EQ(valueBeside(panel, "必要食けん枚数"), item.priceLabel());
    Lines host = game.hostLines();
    EXPECT_EQ(count(host, event("みせ_「+,-」ボタン")), c.minusPresses + c.plusPresses);
    EXPECT_EQ(game.audioLines(), Lines(effective, kButtonSound));

    tapNode(findTag(panel, c.buy ? ShopScene::kTagBuy : ShopScene::kTagCancel));
    EXPECT_EQ(game.hostLines(), Lines{event("みせ_「買うよ,やめる」ボタン")});
    // A purchase plays the reward sound first and the button sound after it. Cancelling plays the
    // button sound alone.
    EXPECT_EQ(game.audioLines(), c.buy ? Lines({kGetSound, kButtonSound}) : Lines{kButtonSound});
    EXPECT_EQ(confirmationPanel(), nullptr);
    // The dim layer and the blocker both have to go. With the blocker left behind, the tab press
    // at the end would not get through.
    EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagDimLayer), nullptr);
    EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagNoTouch), nullptr);
    // The tickets fall by count times price: 250 - 5 * 50 = 0 for the meat, 120 - 100 = 20 for the
    // frog. A cancelled purchase leaves tickets and food as they were.
    EXPECT_EQ(game.store("Currency"), std::to_string(c.ticketsAfter));
    EXPECT_EQ(game.store(c.storeKey), std::to_string(foodBefore + c.added));
    EXPECT_EQ(textOf(shop()->getOwnedLabel()), std::to_string(c.ticketsAfter) + " 枚");

    // The shop is usable again.
    tapTab(4);
    EXPECT_TRUE(shop()->getPage(11)->isVisible());
}

// What the tickets can pay for sets the highest count: 50 tickets buy one caterpillar at 50, and
// 300 tickets buy three at 100 each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPurchaseTest,
    ::testing::Values(
        // Plus can never pass the one affordable unit.
        PurchaseCase{"FiftyTicketsCaterpillar", 50, "imo", 0, 1, 1, true, 0, "Caterpillar", 1},
        // Minus at 1 does nothing; plus stops at 5.
        PurchaseCase{"TwoHundredFiftyMeat", 250, "meet", 1, 6, 5, true, 0, "Meet", 5},
        PurchaseCase{"OneHundredTwentyFrog", 120, "kaeru", 0, 0, 1, true, 20, "Frog", 1},
        PurchaseCase{"CancelAfterRaising", 1000, "kiya", 0, 3, 4, false, 1000, "Cabbage", 0},
        // Down again before buying: the count bought is the one shown.
        PurchaseCase{"DownAgain", 300, "kiya", 0, 2, 3, true, 0, "Cabbage", 3}),
    caseName<PurchaseCase>);

TEST_F(ShopTest, TooFewTicketsForOneUnitBringTheNoticeAndChangeNothing) {
    struct Case {
        int tickets;
        const char* key;
        const char* storeKey;
    };
    // One ticket below the price in the first two cases, 49 for 50 and 99 for 100, and none at all
    // in the third.
    const Case cases[] = {{49, "meet", "Meet"}, {99, "kiya", "Cabbage"}, {0, "imo", "Caterpillar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        open({{"Currency", std::to_string(c.tickets)}});
        const std::string foodBefore = game.store(c.storeKey);
        tapNode(findTag(shop(), ShopCatalogue::findByKey(c.key)->buyTag));
        // The notice hangs under the blocker, so this lookup and the one for the confirmation
        // panel cannot both mean the same panel.
        Node* panel = noticePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(labelWithText(panel, "食券がたりないよ!"), nullptr);
        EXPECT_EQ(confirmationPanel(), nullptr);
        EXPECT_EQ(game.hostLines(), Lines{event("みせ_「買うよ」ボタン")});
        // Opening the notice is silent, unlike opening the confirmation. The button sound comes
        // with the OK press further down.
        EXPECT_EQ(game.audioLines(), Lines{});

        // Underneath, the buy buttons are out of reach.
        tapNode(findTag(shop()->getPage(7), ShopCatalogue::findByKey("meet")->buyTag));
        EXPECT_EQ(game.hostLines(), Lines{});

        tapNode(findTag(panel, ShopScene::kTagNoticeOk));
        EXPECT_EQ(game.audioLines(), Lines{kButtonSound});
        EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagNoTouch), nullptr);
        EXPECT_EQ(game.store("Currency"), std::to_string(c.tickets));
        EXPECT_EQ(game.store(c.storeKey), foodBefore);
    }
}

struct GrantCase {
    const char* name;
    std::vector<const char*> keys;  // granted in turn
    Settings before;
    Settings after;
};

void PrintTo(const GrantCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopGrantTest : public ShopTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ShopGrantTest, AddsToTheOwnedStockAndShowsWhatWasGranted) {
    const GrantCase& c = GetParam();
    Settings start = c.before;
    // An odd number of tickets that no case names itself. It must read the same at the end, as
    // these items are granted without taking tickets.
    start.emplace_back("Currency", "777");
    open(start);
    for (const char* key : c.keys) {
        SCOPED_TRACE(key);
        const ShopItem& item = *ShopCatalogue::findByKey(key);
        tapBuy(key);
        Lines host = game.hostLines();
        ASSERT_FALSE(host.empty());
        // The tab press inside tapBuy sent its event first, so the purchase is the last line.
        EXPECT_EQ(host.back(), event("みせ_「買うよ」ボタン"));
        // The grant press itself makes no sound (the tab press before it did).
        EXPECT_EQ(game.audioLines(), Lines{kButtonSound});
        Node* panel = noticePanel();
        ASSERT_NE(panel, nullptr);
        // Name and thanks are one label with a line break in it, so they are matched as a single
        // text.
        EXPECT_NE(labelWithText(panel, std::string(item.name) + "\nありがとう！たいせつにしてね。"), nullptr);
        EXPECT_EQ(imageOf(panel->getChildByTag(ShopScene::kTagGrantImage)), item.image);
        // The page stays as it was under the panel.
        EXPECT_TRUE(shop()->getPage(ShopScene::kTagFirstPage + item.page)->isVisible());
        // The notice has to be closed before the next key, because its blocker would swallow the
        // tab press.
        tapNode(findTag(panel, ShopScene::kTagGrantOk));
        EXPECT_EQ(game.audioLines(), Lines{kButtonSound});
        EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagNoTouch), nullptr);
    }
    // Only the keys a case names are compared, so a case lists a stock that must stay unchanged as
    // well as those that grow.
    for (const auto& [key, value] : c.after) EXPECT_EQ(game.store(key), value) << key;
    EXPECT_EQ(game.store("Currency"), "777");
}

// Results are the starting stock plus everything granted. The fun set adds 110 of each toy, so 3,
// 0 and 1 become 113, 110 and 111 while the 7 gym tickets stay. Buying the gold pack twice gives
// 50 + 50 = 100, so a second purchase adds up instead of overwriting.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopGrantTest,
    ::testing::Values(
        GrantCase{"FunSet",
                  {"otaSet"},
                  {{"Fish", "3"}, {"Gold", "0"}, {"Sweat", "1"}, {"GimTicket", "7"}},
                  {{"Fish", "113"}, {"Gold", "110"}, {"Sweat", "111"}, {"GimTicket", "7"}}},
        GrantCase{"Fish", {"fish"}, {{"Gold", "5"}}, {{"Fish", "50"}, {"Gold", "5"}, {"Sweat", "0"}}},
        GrantCase{"MoreGym",
                  {"mGim"},
                  {{"GimTicket", "2"}, {"Fish", "4"}},
                  {{"GimTicket", "12"}, {"Fish", "4"}, {"Meet", "20"}}},
        GrantCase{"SamePackTwice", {"gold", "gold"}, {}, {{"Gold", "100"}}},
        GrantCase{"EverySetAndPack",
                  {"sweet", "sweetSet", "megaSet", "Gim", "tGim", "sGim"},
                  {},
                  {{"Fish", "235"}, {"Gold", "235"}, {"Sweat", "285"}, {"GimTicket", "73"}}},
        // Counts stop at the end of the int range instead of wrapping.
        GrantCase{
            "NearTheTop",
            {"sGim", "megaSet"},
            {{"GimTicket", std::to_string(INT_MAX - 10)}, {"Fish", std::to_string(INT_MAX)}},
            {{"GimTicket", std::to_string(INT_MAX)}, {"Fish", std::to_string(INT_MAX)}, {"Gold", "175"}}}),
    caseName<GrantCase>);

TEST_F(ShopTest, DogRowsShowBoughtForEveryExtraDogOwned) {
    struct Case {
        const char* second;
        const char* third;
    };
    // All four combinations, including the third dog without the second, so the rows cannot depend
    // on one another.
    const Case cases[] = {{"false", "false"}, {"true", "false"}, {"false", "true"}, {"true", "true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.second) + "/" + c.third);
        open({{"accountDog2", c.second}, {"accountDog3", c.third}});
        Node* page = shop()->getPage(ShopScene::kTagDogPage);
        const bool owned[] = {std::string(c.second) == "true", std::string(c.third) == "true"};
        for (int row = 0; row < 2; ++row) {
            Node* menu = page->getChildByTag(ShopScene::kTagDogMenu + row);
            Node* label = page->getChildByTag(ShopScene::kTagDogOwnedLabel + row);
            ASSERT_NE(menu, nullptr);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(textOf(label), "購入済み");
            // The bought label lies exactly where the button's menu is, so exactly one of the two
            // may be visible.
            EXPECT_EQ(label->getPosition(), menu->getPosition());
            EXPECT_EQ(menu->isVisible(), !owned[row]);
            EXPECT_EQ(label->isVisible(), owned[row]);
        }
    }
}

TEST_F(ShopTest, GrantingTheDogsMarksEachRowAsItIsGranted) {
    open();
    Node* page = shop()->getPage(ShopScene::kTagDogPage);
    // A row counts as bought when its label, tag 48 or 49, is visible and its menu, tag 46 or 47,
    // is not. It is a lambda so that the state can be read again after each grant.
    auto rowsBought = [&] {
        return std::vector<bool>{
            page->getChildByTag(48)->isVisible() && !page->getChildByTag(46)->isVisible(),
            page->getChildByTag(49)->isVisible() && !page->getChildByTag(47)->isVisible()};
    };
    tapBuy("Dog");
    // Closes the notice, whose blocker would otherwise catch the next taps.
    tapNode(findTag(noticePanel(), ShopScene::kTagGrantOk));
    EXPECT_EQ(game.store("accountDog2"), "true");
    // Granting one dog must leave the other's flag and row alone.
    EXPECT_EQ(game.store("accountDog3"), "false");
    EXPECT_EQ(rowsBought(), (std::vector<bool>{true, false}));
    // The hidden button no longer answers.
    game.hostLines();
    // The page is still open and the tap lands where the button was, so an empty log shows that a
    // button in a hidden menu takes no touch.
    tapNode(findTag(page, 26));
    EXPECT_EQ(game.hostLines(), Lines{});

    tapBuy("Dog2");
    tapNode(findTag(noticePanel(), ShopScene::kTagGrantOk));
    EXPECT_EQ(game.store("accountDog3"), "true");
    EXPECT_EQ(rowsBought(), (std::vector<bool>{true, true}));
}

TEST_F(ShopTest, TheLockCountdownOpensTheMiniGameAfterTheSecondsLeft) {
    open({{"MiniGameFlug", "false"}, {"MiniGameTime", "3"}, {"MiniGameCount", "0"}});
    // Two ticks in 2.5 seconds take the count from 3 to 1. The 0.6 seconds stepped next reach 3.1,
    // past the third tick, which opens the mini game.
    game.step(2.5);
    EXPECT_EQ(game.store("MiniGameTime"), "1");
    EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagGameNotice), nullptr);
    game.step(0.6);
    Node* notice = shop()->getChildByTag(ShopScene::kTagGameNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getZOrder(), ShopScene::kZGameNotice);
    Node* panel = notice->getChildByTag(ShopScene::kTagGameNoticePanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(labelWithText(panel, "げいむができる\nようになったよ"), nullptr);
    // At zero the store is set up anew with 600 seconds, a count of 10 and the flag "true". The
    // 600 is no running countdown, as the three seconds stepped further down do not change it.
    EXPECT_EQ(game.store("MiniGameTime"), "600");
    EXPECT_EQ(game.store("MiniGameCount"), "10");
    EXPECT_EQ(game.store("MiniGameFlug"), "true");

    // Stopped: the stored lock stays as it is.
    game.step(3);
    EXPECT_EQ(game.store("MiniGameTime"), "600");
    // Drops the earlier sounds, so that the comparison after the tap holds the OK button's effect
    // alone.
    game.audioLines();
    tapNode(findTag(panel, ShopScene::kTagGameNoticeOk));
    EXPECT_EQ(game.audioLines(), Lines{kGetSound});
    EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagGameNotice), nullptr);
}

TEST_F(ShopTest, WithTheMiniGameOpenNothingCountsDown) {
    open({{"MiniGameFlug", "true"}, {"MiniGameTime", "3"}});
    // Longer than the stored 3 seconds, so a countdown wrongly running would have reached zero and
    // brought up the notice.
    game.step(5);
    EXPECT_EQ(game.store("MiniGameTime"), "3");
    EXPECT_EQ(shop()->getChildByTag(ShopScene::kTagGameNotice), nullptr);
}

}  // namespace
