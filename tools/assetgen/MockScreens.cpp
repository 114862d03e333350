/*
 * Paints still pictures of the game's screens from the generated assets, so that the layout can be
 * seen without the game. writeMockScreens gives each named screen a fresh Screen, lets a function
 * paint on it and saves the result as a PNG. Sprites, labels and menus are painted at once, so the
 * order of calls is the stacking order. Each call returns a Node that serves as the parent of
 * later ones or as the reference their positions are reckoned from, so moving one element also
 * moves those chained to it.
 */
#include "tools/assetgen/MockScreens.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "data/ShopItems.h"
#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

// The design area, one unit to a pixel. Nodes count y upwards from the bottom while cairo counts
// down from the top, so drawing uses kH - y: a node at y 1100 lands 36 below the top edge.
constexpr double kW = 640, kH = 1136;

// A placed node: its centre on the screen (y up) and its content size.
struct Node {
    double x = 0, y = 0, w = 0, h = 0;
    double px = 0, py = 0;  // position value in its parent's space
    // ox and oy give the bottom left corner, which is the origin of the children's space. A 640 x
    // 1070 board centred at (320, 535) has its corner at (0, 0), so its children's positions are
    // screen positions.
    double ox() const { return x - w / 2; }
    double oy() const { return y - h / 2; }
};

// One screen while it is being painted, with the images it has used. It owns the cached surfaces
// and frees them in its destructor, so the painting functions take it by reference.
class Screen {
  public:
    Screen(const std::string& assets) : assets_(assets), canvas_(static_cast<int>(kW), static_cast<int>(kH)) {
        // Black shows wherever no sprite covers the canvas.
        cairo_set_source_rgb(canvas_.cr(), 0, 0, 0);
        cairo_paint(canvas_.cr());
    }
    ~Screen() {
        for (auto& kv : images_) cairo_surface_destroy(kv.second);
    }

    // A sprite at (px, py) in the parent's space (the screen when parent is null).
    Node sprite(const Node* parent, const std::string& name, double px, double py, double scale = 1.0) {
        // The node takes its size from the image's pixels. The scale affects only the painting, so
        // children are still placed against the unscaled size.
        cairo_surface_t* img = image(name);
        Node n = at(parent, px, py, cairo_image_surface_get_width(img), cairo_image_surface_get_height(img));
        cairo_save(canvas_.cr());
        // Moving the origin to the node's centre before scaling makes the picture grow about its
        // centre. The source is then set back by half its size: a 112 wide image starts at -56.
        cairo_translate(canvas_.cr(), n.x, kH - n.y);
        cairo_scale(canvas_.cr(), scale, scale);
        cairo_set_source_surface(canvas_.cr(), img, -n.w / 2, -n.h / 2);
        cairo_paint(canvas_.cr());
        cairo_restore(canvas_.cr());
        return n;
    }
    // A label centred on its position; a left-aligned one starts at its box's left edge.
    Node label(const Node* parent, const std::string& text, double px, double py, double size,
               bool red = false) {
        TextStyle s;
        s.size = size;
        s.fill = red ? Rgb{1, 0, 0} : Rgb{0.004, 0.004, 0.004};
        // For text with line breaks this is the width of the longest line, while the height below
        // is that of a single line: size 24 gives 30. The screens here read only the positions of
        // labels, not their sizes.
        const double w = measure(text, size);
        Node n = at(parent, px, py, w, size * 1.25);
        drawText(canvas_.cr(), text, n.x, kH - n.y, s);
        return n;
    }
    // A menu at (px, py) whose items are laid out in a row (or column) around it.
    std::vector<Node> menu(const Node* parent, const std::vector<std::string>& items, double px, double py,
                           double spacing, bool column = false) {
        // An item that starts with "text:" is a label of size 34, and the others are image names.
        // The first pass adds up the lengths along the menu's axis, the second places the items so
        // that the whole run is centred on the point.
        Node m = at(parent, px, py, 0, 0);
        std::vector<double> sizes;
        double total = 0;
        for (const std::string& item : items) {
            const double s = item.rfind("text:", 0) == 0
                                 ? (column ? 34 * 1.25 : measure(item.substr(5), 34))
                                 : (column ? cairo_image_surface_get_height(image(item))
                                           : cairo_image_surface_get_width(image(item)));
            sizes.push_back(s);
            total += s;
        }
        // Two 110 wide buttons with spacing 30 make 250: the run starts at -125 and the centres
        // fall at -70 and 70. A negative spacing makes items overlap, as the shop tabs do.
        total += spacing * (items.size() - 1);
        double cursor = -total / 2;
        std::vector<Node> placed;
        for (size_t i = 0; i < items.size(); ++i) {
            const double c = cursor + sizes[i] / 2;
            // With no size, its corner is the menu's point itself, so dx and dy are plain offsets
            // from that point.
            Node origin{m.x, m.y, 0, 0};
            // The sign is turned for a column because y points up: the first item has the lowest c
            // and must stand on top.
            const double dx = column ? 0 : c, dy = column ? -c : 0;
            Node item = items[i].rfind("text:", 0) == 0 ? label(&origin, items[i].substr(5), dx, dy, 34)
                                                        : sprite(&origin, items[i], dx, dy);
            // The item was placed relative to the menu's point. This puts its position back into
            // the parent's space, so that callers can reckon from it as from a sprite, as the shop
            // does with the Back button.
            item.px = px + dx;
            item.py = py + dy;
            placed.push_back(item);
            cursor += sizes[i] + spacing;
        }
        return placed;
    }
    // Lays a translucent grey over what is painted so far. Call it after the screen behind and
    // before the panel in front.
    void dim(double alpha) {
        cairo_set_source_rgba(canvas_.cr(), 200 / 255.0, 200 / 255.0, 200 / 255.0, alpha);
        cairo_paint(canvas_.cr());
    }
    bool save(const std::string& path, std::string* error) { return canvas_.writePng(path, error); }

  private:
    // Only computes and paints nothing. The centre on the screen is the parent's bottom left
    // corner plus the position; without a parent the position is already a screen position.
    Node at(const Node* parent, double px, double py, double w, double h) {
        Node n;
        n.px = px;
        n.py = py;
        n.w = w;
        n.h = h;
        n.x = (parent ? parent->ox() : 0) + px;
        n.y = (parent ? parent->oy() : 0) + py;
        return n;
    }
    // Looks in the cache, then for a file in the asset folder, then among the sheet frames. The
    // surface stays owned by the cache, so callers must not destroy it.
    cairo_surface_t* image(const std::string& name) {
        auto it = images_.find(name);
        if (it == images_.end()) {
            cairo_surface_t* img = cairo_image_surface_create_from_png((assets_ + "/" + name).c_str());
            // cairo returns a surface in an error state, not null, when the file cannot be read,
            // so the status has to be asked.
            if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
                // Sheet frames are not files of their own: draw them afresh.
                cairo_surface_destroy(img);
                // A name found in no sheet keeps this transparent 1 x 1 surface: the screen is
                // still painted, with nothing visible in that place.
                img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
                for (const SheetEntry& sheet : sheetManifest()) {
                    for (const ImageEntry& frame : sheet.frames) {
                        if (frame.name != name) continue;
                        cairo_surface_destroy(img);
                        img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
                        cairo_t* cr = cairo_create(img);
                        // A sheet frame without a drawer makes at() throw.
                        allDrawers().at(name)(cr, frame.width, frame.height);
                        cairo_destroy(cr);
                    }
                }
            }
            it = images_.emplace(name, img).first;
        }
        return it->second;
    }

  public:
    // Gives the width in whole pixels without painting. It is public because the shop page places
    // a price by its width.
    double measure(const std::string& text, double size) {
        PangoLayout* layout = pango_cairo_create_layout(canvas_.cr());
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, kFontFamily);
        // An absolute size is in device units, so the screen's resolution does not change it.
        // Pango counts in 1/PANGO_SCALE of a unit.
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, desc);
        // The layout keeps its own copy of the description, so this one can go at once.
        pango_font_description_free(desc);
        pango_layout_set_text(layout, text.c_str(), -1);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        g_object_unref(layout);
        (void)h;
        return w;
    }

  private:
    std::string assets_;
    Canvas canvas_;
    // Surfaces by image name, kept for the life of the Screen so that repeated icons are loaded or
    // drawn once.
    std::map<std::string, cairo_surface_t*> images_;
};

// The screen's centre, (320, 568). Full-size backgrounds have their corner at (0, 0), so these
// values work in their space too.
const double cx = kW / 2, cy = kH / 2;

void gameScreen(Screen& s, bool trayOpen) {
    s.sprite(nullptr, "bs1.png", cx, cy);
    s.sprite(nullptr, "dogA7s.png", 380, 520);
    // Progress strip (positions in screen space, no origin).
    Node l0 = s.label(nullptr, "すぷりんぐ", kW * 0.25 + 20 - 80, kH * 0.5 + 465, 25);
    // x0 is 180 and y0 is 1033. The strip hangs from them: the first bar at y 998, the second
    // label at 963, the second bar at 928.
    const double x0 = kW * 0.25 + 20, y0 = kH * 0.5 + 465;
    Node bar1 = s.sprite(nullptr, "empBar.png", x0, y0 - 35);
    // Painted over the empty bar at the same place and size, so the bar shows as full.
    s.sprite(nullptr, "expBar.png", x0, y0 - 35);
    Node l4 = s.label(nullptr, "まんぷく度", x0 - 95, bar1.y - 35, 25);
    Node bar5 = s.sprite(nullptr, "empBar.png", x0, l4.y - 35);
    s.sprite(nullptr, "expBar2.png", x0, l4.y - 35);
    // The x comes from the bar's width, not its position: 320 + 80 puts the ticket at 400.
    Node ticket = s.sprite(nullptr, "sh_foodTicketBig.png", bar5.w + 80, bar5.y);
    const double w3 = 60, w7 = 75, w10 = 100, w11 = 330;
    // The terms after y0 add up to -24, so the numbers stand at y 1009, 11 above the centre of
    // their bar. The second bar's numbers repeat this from l4.y.
    s.label(nullptr, "12/40", x0 + w3 + 50, y0 - 12 - 35 + 35 - 35 + 23, 24);
    s.label(nullptr, "80/100", x0 + w7 + 40, l4.y - 12 - 35 + 35 - 35 + 23, 24);
    s.label(nullptr, " 1500 枚", ticket.x + ticket.w + 50, ticket.y, 30);
    s.label(nullptr, "つぶやくとお腹がへるよ！", x0 + w11 - 335, l4.y - 69, 27);
    (void)l0;
    (void)w10;
    s.menu(nullptr, {"btn_kaedemaru.png", "btn_osusume.png"}, kW * 0.5 + 180, kH * 0.5 + 430, 30);
    s.menu(nullptr,
           {"btn_line.png", "btn_twitter.png", "btn_osusume2.png", "btn_douga.png", "btn_left.png",
            "btn_center.png", "btb_right.png"},
           kW * 0.5 - 2, kH * 0.5 + 260, 15);
    // Five icons of 112 with four gaps of 10 make 600, so the row runs from x 20 to 620.
    s.menu(nullptr, {"food_icon.png", "game_icon.png", "shop_icon.png", "zukan_icon.png", "other_icon.png"},
           kW * 0.5, 112 * 0.5 + 100, 10);
    if (trayOpen) {
        const double tx = kW * 0.5 - 300, ty = kH * 0.5 - 310, h = 80;
        for (int i = 0; i < 4; ++i) {
            // Rows are 85 apart, with tops at 608, 523, 438 and 353. The food is centred 40 below
            // the top and its count 60 below.
            const double rowTop = ty + (4 + 1) * h - 50 - i * (h + 5);
            s.sprite(nullptr, "food" + std::to_string(i) + ".png", tx + 45, rowTop - 40);
            // The last row shows the look of a food that has run out, a red x0; the others show
            // x3, x4 and x5.
            s.label(nullptr, i == 3 ? "x0" : "x" + std::to_string(3 + i), tx + 85 + 25, rowTop - 80 + 20, 34,
                    i == 3);
        }
        s.sprite(nullptr, "table_swipe.png", tx + 170, ty + 170);
    }
}

// Expects the screen behind to be painted already. The offsets apply the panel's own position
// inside the panel's space: a 460 x 400 panel has its corner at (90, 368), so the text at (230,
// 268) comes out at (320, 636), centred across the screen.
void notice(Screen& s, const std::string& panelImage, const std::string& text, double size,
            const std::vector<std::string>& buttons, double spacing) {
    s.dim(0.5);
    Node panel = s.sprite(nullptr, panelImage, cx, cy);
    s.label(&panel, text, panel.px - 90, panel.py - 300, size);
    s.menu(&panel, buttons, panel.px - 100, panel.py - 480, spacing);
}

// page runs from 0 to 4 and indexes the three offset tables as well as the page images. The rows
// are a chain: separator, picture, name, description and price each take their place from the one
// before.
void shopScreen(Screen& s, int page) {
    Node bg = s.sprite(nullptr, "z_bs.png", cx, cy);
    s.sprite(&bg, "sh_title.png", cx, cy + 355);
    Node board = s.sprite(&bg, "m_bs.png", cx, cy - 33);
    s.menu(&board,
           {"sh_tab_food.png", "sh_tab_superFood.png", "sh_tab_superFoodSet.png", "sh_tab_gimTicket.png",
            "sh_tab_dog.png"},
           board.px - 20, board.py + 140, -10);
    const char* pages[] = {"sh_food_tabSprite.png", "sh_superFood_tabSprite.png",
                           "sh_superFoodSet_tabSprite.png", "sh_gimTicket_tabSprite.png",
                           "sh_dog_tabSprite.png"};
    const double dxs[] = {-10, -13, -16, -19, -21};
    const double cxs[] = {-30, -20, -20, 0, -30};
    const double bxs[] = {20, 10, 10, 0, 20};
    // For page 0 this is (310, 410). With a 620 x 680 picture the page's corner is then at (0, 70)
    // on the board, so what stands on it appears 70 higher than its number.
    Node pg = s.sprite(&board, pages[page], board.px + dxs[page], board.py - 125);
    // Page 0 has its own caption and the other pages share the second one; writeMockScreens asks
    // for pages 0 and 4.
    Node caption = s.label(&pg,
                           page == 0 ? "食けんで買えるえさだよ。\nわんこにたくさん食べさせてあげてね。"
                                     : "わんこは3匹まで育てられるよ。\nなかまをむかえてあげてね。",
                           pg.px + cxs[page], pg.py + 110, 24);
    // The rows of the page, from the shop's own table.
    std::vector<const ShopItem*> rows;
    for (const ShopItem& item : kShopItems) {
        if (item.page == page) rows.push_back(&item);
    }
    const int count = static_cast<int>(rows.size());
    Node sep = s.sprite(&pg, "sh_lineBar.png", caption.px + bxs[page], caption.py - 40);
    // Kept apart because sep is replaced in the loop, while all the lines keep the x of the first.
    const double sepX = sep.px;
    for (int i = 0; i < count; ++i) {
        const ShopItem& r = *rows[i];
        Node img = s.sprite(&pg, r.image, sep.px - 200, sep.py - 50);
        Node name = s.label(&pg, r.name, img.px + r.nx, img.py + 30, 24);
        s.label(&pg, r.description, name.px + r.dx, name.py - 50, 18);
        if (r.paidWithTickets()) {
            const std::string price = r.priceLabel();
            Node icon = s.sprite(&pg, "sh_foodTicket.png", name.px + r.px, name.py);
            // The label is placed by its centre, so the price's width is added to its x. A longer
            // price moves right and takes the buy button with it, since that is reckoned from
            // priceAt.
            Node priceAt = s.label(&pg, price, icon.px + s.measure(price, 30) - r.kx, icon.py, 30);
            s.menu(&pg, {"sh_buyBtn.png"}, priceAt.px - 20, priceAt.py - 50, 0);
        } else {
            // Rows not paid with tickets have no price to follow, so the button gets a fixed x.
            s.menu(&pg, {"sh_buyBtn.png"}, 480, name.py - 50, 0);
        }
        // Page 0 has no line after its last row. The other pages keep it, and the footer of page 4
        // hangs from it.
        if (page != 0 || i < count - 1) sep = s.sprite(&pg, "sh_lineBar.png", sepX, img.py - 60);
    }
    if (page == 4) {
        Node footer = s.sprite(&pg, "sh_footer.png", sep.px + 10, sep.py - 100);
        s.label(&pg, "たくさんのわんことあそぼうよ！", footer.px + 5, footer.py - 100, 24);
    }
    Node back = s.menu(&board, {"z_back.png"}, cx - 180, cy - 510, 0)[0];
    Node icon = s.sprite(&board, "sh_foodTicketBig.png", back.px + 250, back.py);
    s.label(&board, "1500 枚", icon.px + 110, icon.py, 34);
}

void miniGame(Screen& s) {
    Node bg = s.sprite(nullptr, "z_bs.png", cx, cy);
    s.sprite(&bg, "m_Title.png", cx, cy + 355);
    Node board = s.sprite(&bg, "m_bs.png", cx, cy - 33);
    s.sprite(&board, "m_trycountview.png", board.px + 95, board.py + 140);
    // The plate's centre is at (415, 675), so x 515 puts the number 100 to its right, in the round
    // window drawn there.
    s.label(&board, "7", cx + 195, cy + 110, 44);
    Node slider = s.sprite(&board, "m_Slider.png", board.px - 20, board.py - 100);
    // The position is in the gauge's own space, counted from its bottom: 193.5 + 120 is 313.5 of
    // 387, inside the 50 point zone from 295 to 360.
    s.sprite(&slider, "m_Thumb.png", slider.w * 0.5, slider.h * 0.5 + 120);
    // Each column reads 100, 50, 0, 500, 0, 500, 0, 50, 100 from top to bottom, the order of the
    // gauge's nine zones. It takes two menus with a single 0 between them.
    for (double colX : {cx - 160, cx + 120}) {
        auto top = s.menu(&board, {"text:100", "text:50", "text:0", "text:500"}, colX, cy - 20, 0, true);
        Node zero = s.label(&board, "0", colX, cy - 20 - 115, 34);
        s.menu(&board, {"text:500", "text:0", "text:50", "text:100"}, colX, zero.py - 115, 0, true);
    }
    s.menu(&board, {"text:わんこが止まった位置の数の", "sh_foodTicket.png", "text:がもらえるよ。"}, cx - 10,
           cy - 370, 10);
    s.label(&board, "くもり無きまなこで、がんばって押してね。", cx - 10, cy - 400, 24);
    s.label(&board, "プレイは、10分10回までだよ！！", cx - 10, cy - 440, 24);
    s.menu(&board, {"z_back.png"}, cx - 140, cy - 500, 0);
    s.menu(&board, {"m_PlayBtn.png"}, cx + 120, cy - 500, 0);
    // Placed in the gauge's space, whose corner is at (255, 241.5): (260, 835) there is (515,
    // 1076.5) on the screen, near the top right.
    s.sprite(&slider, "m_score500.png", slider.w * 0.5 + 215, slider.py + 400);
}

void settings(Screen& s) {
    Node bg = s.sprite(nullptr, "z_bs.png", cx, cy);
    s.sprite(&bg, "s_Title.png", cx, cy + 355);
    // Three higher than the boards of the shop and the mini game, so its corner is at y 3 and its
    // children appear 3 above their numbers.
    Node board = s.sprite(&bg, "m_bs.png", cx, cy - 30);
    auto heading = [&](const std::string& text, double x, double y) {
        return s.menu(&board, {"z_infoTitle.png", "text:" + text}, x, y, 7);
    };
    heading("せってい", cx - 150, cy + 80);
    // The place of the first heading, (170, 648), from which most of the rows below are reckoned.
    const double hx = cx - 150, hy = cy + 80;
    s.menu(&board, {"text:BGM", "s_SW_on1.png", "s_SW_off2.png"}, hx + 200, hy - 50, 50);
    s.menu(&board, {"text:効果音", "s_SW_on2.png", "s_SW_off1.png"}, hx + 180, hy - 120, 50);
    heading("つうち", hx - 20, hy - 190);
    s.menu(&board, {"text:まんぷく度", "s_SW_on1.png", "s_SW_off2.png"}, hx + 160, hy - 250, 45);
    s.menu(&board, {"text:げいむ", "s_SW_on1.png", "s_SW_off2.png"}, hx + 190, hy - 320, 45);
    heading("はじまり", hx, cy - 310);
    s.menu(&board, {"s_SW_onoff.png"}, hx + 260, cy - 360, 0);
    heading("あそびかた", hx + 20, cy - 400);
    s.menu(&board, {"s_SW_onoff.png"}, hx + 260, cy - 480, 0);
    s.menu(&board, {"z_back.png"}, cx - 180, cy - 500, 0);
}

// Paints the book of four icons by five rows. With detail it goes on to dim the page and lay the
// panel of one dog over it.
void zukan(Screen& s, bool detail) {
    Node bg = s.sprite(nullptr, "z_bs.png", cx, cy);
    s.sprite(&bg, "zukan_title.png", bg.px, bg.py + 355);
    const char* codes[] = {"1",  "2",  "3",  "4",  "A5", "B5", "A6", "B6", "A7", "B7",
                           "C7", "D7", "A8", "B8", "C8", "D8", "E8", "F8", "G8", "H8"};
    for (int row = 0; row < 5; ++row) {
        std::vector<std::string> items;
        for (int i = 0; i < 4; ++i) {
            const int n = row * 4 + i;
            // n runs through the twenty codes row by row. The first seven and number 12, which is
            // A8, show their own icon, and the other twelve the empty one.
            items.push_back(n < 7 || n == 12 ? std::string("z_icon") + codes[n] + ".png" : "z_emp_icon.png");
        }
        s.menu(nullptr, items, cx, cy + 260 - row * 125, 40);
    }
    s.menu(nullptr, {"z_back.png"}, bg.px - 200, bg.py - 340, 0);
    if (!detail) return;
    s.dim(0.45);
    // At 640 x 718 the panel's corner is at (0, 209), so x stays a screen position and y is raised
    // by 209.
    Node panel = s.sprite(nullptr, "z_infoSp.png", cx, cy);
    // A sheet frame, not a file, so image() draws it afresh. A6 is the seventh code, which matches
    // the 07 of the title below.
    s.sprite(&panel, "dogA6s.png", cx, cy - 100);
    cairo_surface_t* dummy = nullptr;
    (void)dummy;
    s.sprite(&panel, "z_infoClose.png", panel.w * 0.5 + 255, 690 - 70);
    s.menu(&panel, {"z_infoTitle.png", "text:07 あふたぁふぁいぶ", "z_infoTitle.png"}, cx - 10, cy - 300, 10);
    s.label(&panel,
            "2500万年後…\n5時をすぎると、まちへくりだす\nかいしゃいんのわんこ。よるは\nおどって うたって "
            "おおさわぎ。",
            cx - 10, cy - 430, 24);
}

void title(Screen& s) {
    s.sprite(nullptr, "z_bs.png", cx, cy);
    // Painted before the page picture, which would cover it where they meet. The button reaches up
    // to y 256 and the 600 high page begins at 268, so it stays visible.
    s.menu(nullptr, {"skipBtn.png"}, cx + 140, cy - 350, 0);
    s.sprite(nullptr, "opening1.png", cx, cy);
    s.sprite(nullptr, "nextBtn.png", kW - 35, kH * 0.5);
    s.sprite(nullptr, "previousBtn.png", 35, kH * 0.5);
}

}  // namespace

bool writeMockScreens(const std::string& assetDir, const std::string& outDir, std::string* error) {
    std::filesystem::create_directories(outDir);
    // The first part becomes the file name, the second paints the screen. Dialogs paint the screen
    // behind them first, then dim it, then add their panel.
    const std::vector<std::pair<std::string, std::function<void(Screen&)>>> screens = {
        {"game", [](Screen& s) { gameScreen(s, true); }},
        {"notice",
         [](Screen& s) {
             gameScreen(s, false);
             notice(s, "sh_inAppChild.png",
                    "まんぷく度がいっぱいだよ！\nエサはあげられないよ！\nまんぷく度がへったら\nまたえさをあげ"
                    "てね！",
                    30, {"sh_yesBtn.png"}, 100);
         }},
        {"final_choice",
         [](Screen& s) {
             gameScreen(s, false);
             notice(s, "sh_inAppChild.png", "さいしょからはじめる？", 35,
                    {"sh_yesBtn.png", "sh_BignoBtn.png"}, 60);
         }},
        {"gym",
         [](Screen& s) {
             gameScreen(s, false);
             s.dim(0.5);
             // The 520 x 520 panel has its corner at (60, 308), so the text at (260, 158) stands
             // at x 320 on the screen.
             Node panel = s.sprite(nullptr, "ac_gimTicketView.png", cx, cy);
             Node text = s.label(&panel,
                                 "からだを動かすとおなかが減るよね！\nごーるどジムチケットを1枚使用で\nえくさ"
                                 "さいずしたわんこのまんぷく度が\n0になるよ、つかう？",
                                 panel.px - 60, panel.py - 410, 24);
             s.menu(&panel, {"ac_gim_useBtn.png", "ac_gim_noUseBtn.png"}, panel.px - 55, text.py - 90, 150);
         }},
        {"evolution",
         [](Screen& s) {
             gameScreen(s, false);
             Node pic = s.sprite(nullptr, "shinkaDogA7.png", cx, cy);
             s.sprite(&pic, "star.png", pic.px, pic.py);
             s.sprite(&pic, "z_infoClose.png", pic.w * 0.5 + 255, 700 - 70);
         }},
        {"shop_food", [](Screen& s) { shopScreen(s, 0); }},
        {"shop_dog", [](Screen& s) { shopScreen(s, 4); }},
        {"shop_buy",
         [](Screen& s) {
             shopScreen(s, 0);
             s.dim(0.5);
             // The panel is at (320, 555). Its lines hang from each other, from the picture down
             // to the question and the plus and minus buttons; the last two buttons are reckoned
             // from the panel again.
             Node panel = s.sprite(nullptr, "sh_BiginAppChild.png", cx, cy - 33 + 20);
             Node img = s.sprite(&panel, "sh_niku.png", panel.px - 170, panel.py - 170);
             Node name = s.label(&panel, "あのにく×1入り", img.px + 180, img.py + 30, 32);
             Node icon = s.sprite(&panel, "sh_foodTicket.png", img.px + 100, name.py - 30);
             s.label(&panel, "50枚", icon.px + 60 - 15, icon.py, 32);
             Node need = s.label(&panel, "必要食けん枚数", img.px + 60, img.py - 70, 32);
             s.label(&panel, "50枚", need.px + 60 + 100, need.py, 32);
             Node own = s.label(&panel, "所持食けん枚数", need.px, need.py - 40, 32);
             s.label(&panel, "1500枚", own.px + 90 + 100, own.py, 32);
             Node q = s.label(&panel, "1コ買うの？", own.px - 30, own.py - 50, 32);
             s.menu(&panel, {"sh_PlusBtn.png", "sh_MinusBtn.png"}, q.px + 200, q.py - 45, 30);
             s.menu(&panel, {"sh_BigbuyBtn.png", "sh_BignoBtn.png"}, panel.px - 30, panel.py - 460, 90);
         }},
        {"minigame", miniGame},
        {"settings", settings},
        {"zukan", [](Screen& s) { zukan(s, false); }},
        {"zukan_detail", [](Screen& s) { zukan(s, true); }},
        {"title", title},
    };
    for (const auto& screen : screens) {
        // A new Screen each time, so no paint carries over from one picture to the next. The first
        // failed save ends the run, and the pictures already saved stay.
        Screen s(assetDir);
        screen.second(s);
        if (!s.save(outDir + "/" + screen.first + ".png", error)) return false;
    }
    return true;
}

}  // namespace assetgen
