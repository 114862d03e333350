// The title's picture-book pages: the opening story of the dog through the
// ages and the six pages of how to play.
#include <cmath>
#include <string_view>

#include "data/ShopItems.h"
#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/dogs/DogArt.h"

namespace assetgen {

namespace {

// The picture's window in page pixels. page() moves the origin to its corner, so scenes draw in
// 0..508 by 0..350, and their literal coordinates depend on this size.
constexpr double kPicX = 26, kPicY = 62, kPicW = 508, kPicH = 350;

// The shop's item of `key`; the keys drawn are the table's own.
const ShopItem& shopItem(std::string_view key) {
    for (const ShopItem& item : kShopItems) {
        if (key == item.key) return item;
    }
    // A key that is not in the table ends up here, so a misspelt one shows only as a wrong picture
    // and price. The table must not be empty.
    return kShopItems.front();
}

// The page: paper, a ribbon with the chapter, a framed picture and the text.
template <typename Picture>
void page(cairo_t* cr, double w, double h, const std::string& chapter, const Rgb& tint,
          const std::string& text, Picture picture) {
    paperCard(cr, 6, 6, w - 12, h - 16, 30, pal::cream);
    // The save covers both the clip and the moved origin. Restoring ends them together, which puts
    // the frame, ribbon and text back in page coordinates.
    cairo_save(cr);
    roundedRect(cr, kPicX, kPicY, kPicW, kPicH, 22);
    cairo_clip(cr);
    // A plain rectangle is enough, since the clip already rounds the corners.
    cairo_rectangle(cr, kPicX, kPicY, kPicW, kPicH);
    fillGradient(cr, tint.shade(0.55), tint.shade(0.15), kPicY, kPicY + kPicH);
    // fillGradient keeps its path; without this the background rectangle would become part of the
    // scene's first shape.
    cairo_new_path(cr);
    cairo_translate(cr, kPicX, kPicY);
    picture(cr, kPicW, kPicH);
    cairo_restore(cr);
    // Stroked only after the clip is gone, because the clip would cut away the outer half of the
    // line. Coming after the scene, it also covers the picture's rim.
    roundedRect(cr, kPicX, kPicY, kPicW, kPicH, 22);
    strokeOutline(cr, 4);
    roundedRect(cr, 26, 14, 230, 40, 20);
    fillGradient(cr, tint.shade(0.2), tint.shade(-0.1), 14, 54);
    strokeOutline(cr, 3);
    // The ribbon's centre: 26 + 230 / 2 = 141 across and 14 + 40 / 2 = 34 down.
    buttonWord(cr, chapter, 141, 34, 22, 200);
    TextStyle t;
    t.size = 25;
    t.fill = pal::ink;
    t.lineSpacing = 1.25;
    // Centres the text between the picture's bottom at 412 and the card's bottom at h - 10. For h
    // = 600 that is 412 + 178 / 2 = 501.
    drawText(cr, text, w / 2, kPicY + kPicH + (h - 10 - kPicY - kPicH) / 2, t, w - 60);
}

// Anchors the dog's box by its bottom centre, so callers can pass a ground height directly. A
// width of 170 gives a height of 153; at cx 250 and bottom 210 the box spans x 165 to 335 and y 57
// to 210.
void dog(cairo_t* cr, const std::string& code, DogPose pose, double cx, double bottom, double width) {
    const double height = width * 0.9;
    cairo_save(cr);
    cairo_translate(cr, cx - width / 2, bottom - height);
    drawDog(cr, code, pose, width, height);
    cairo_restore(cr);
}

// The two control points pull 18 up and 18 down, so halfway across the hill passes within a pixel
// of y, and a dog whose bottom is y stands on it. The closed outline also runs along the picture's
// sides and bottom, where the page's wider frame line is later drawn over it.
void ground(cairo_t* cr, double w, double h, double y, const Rgb& c) {
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.3, y - 18, w * 0.7, y + 18, w, y - 6);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillGradient(cr, c.shade(0.2), c.shade(-0.08), y - 18, h);
    strokeOutline(cr, 3);
}

// Draws a dashed curve that bulges upwards, as both control points sit 40 above their end points,
// then a solid triangular head.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, (x0 + x1) / 2, y0 - 40, (x0 + x1) / 2, y1 - 40, x1, y1);
    setColor(cr, pal::coral);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double dash[] = {10, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern belongs to the cairo state, so it is switched off here; otherwise later
    // outlines on this context could come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A curve ends in the direction from its second control point to its end point, so the head
    // follows that line. From (260, 90) to (330, 120) this is atan2(40, 35), about 49 degrees
    // below horizontal. The fixed 40 means the head points downwards even when y1 is above y0.
    const double a = std::atan2(y1 - (y1 - 40), x1 - (x0 + x1) / 2);
    cairo_move_to(cr, x1 + 12 * std::cos(a), y1 + 12 * std::sin(a));
    // The tip lies 12 beyond the end of the curve; the two back corners are turned 2.4 radians,
    // about 137 degrees, to either side of it.
    cairo_line_to(cr, x1 + 14 * std::cos(a + 2.4), y1 + 14 * std::sin(a + 2.4));
    cairo_line_to(cr, x1 + 14 * std::cos(a - 2.4), y1 + 14 * std::sin(a - 2.4));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& base) {
    TextStyle t;
    t.size = size;
    // Estimates the pill's width from the byte count: a Japanese character takes three bytes in
    // UTF-8, and a digit counts as a third of one. "3500万年まえ" has 16 bytes, so at size 22 the pill
    // is about 73 + 28 = 101 wide. drawText then shrinks the words if they are wider than the pill
    // less 10.
    const double tw = size * 0.62 * static_cast<double>(text.size()) / 3.0 + 28;
    roundedRect(cr, cx - tw / 2, cy - size * 0.75, tw, size * 1.5, size * 0.75);
    fillGradient(cr, base.shade(0.5), base.shade(0.2), cy - size, cy + size);
    strokeOutline(cr, 2.5);
    drawText(cr, text, cx, cy, t, tw - 10);
}

// Painted from back to front: faint stems, trunk, branch, leaves, and last the ground, which hides
// the feet of the stems and the trunk.
void jungle(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 5; ++i) {
        const double x = 40 + i * 110;
        cairo_move_to(cr, x, h);
        cairo_curve_to(cr, x - 30, h - 120, x + 30, h - 160, x + 10, h - 220);
        setColor(cr, pal::leaf.shade(-0.15), 0.5);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    // The big tree and its branch.
    cairo_rectangle(cr, w - 130, 0, 70, h);
    fillGradient(cr, pal::brown.shade(0.15), pal::brown.shade(-0.1), 0, h);
    strokeOutline(cr, 3);
    // The branch runs from x 60 to w - 70 and so ends inside the trunk, which spans w - 130 to w -
    // 60. Its height, 190 to 216, is fixed; opening1 places its dog's bottom at 210 to match, so
    // move both together.
    roundedRect(cr, 60, 190, w - 130, 26, 13);
    fillGradient(cr, pal::brown.shade(0.25), pal::brown, 190, 216);
    strokeOutline(cr, 3);
    for (int i = 0; i < 7; ++i) {
        cairo_arc(cr, 30 + i * 80, 30 + (i % 2) * 26, 60, 0, 2 * M_PI);
        setColor(cr, pal::leaf.shade(0.1 * (i % 3)));
        cairo_fill(cr);
    }
    ground(cr, w, h, h - 40, pal::leaf);
}

}  // namespace

// Only registers drawers under their file names; painting happens when one is called with its page
// size. The scenes capture nothing and take their measures from page(). Pictures drawn through
// drawNamed are looked up by file name, so renaming one means changing it here as well.
void addStoryArt(DrawerMap& d) {
    d["opening1.png"] = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "はじまり 1", pal::mint,
             "むかしむかし、3500万年くらいまえ。\nもりの木の上に ちいさな\nわんこのごせんぞが "
             "くらしていました。",
             [](cairo_t* c, double pw, double ph) {
                 jungle(c, pw, ph);
                 dog(c, "1", DogPose::Stand, 250, 210, 170);
                 label(c, "3500万年まえ", 110, 290, 22, pal::butter);
                 drawSparkle(c, 420, 120, 10, pal::white);
             });
    };
    d["opening2.png"] = [](cairo_t* cr, double w, double h) {
        page(
            cr, w, h, "はじまり 2", pal::butter,
            "ながい ながい ときがながれて、\nごせんぞは はしり、かりをおぼえ、\nいまの わんこに なりました。",
            [](cairo_t* c, double pw, double ph) {
                ground(c, pw, ph, ph - 70, pal::sand);
                const char* codes[] = {"1", "2", "3", "4"};
                const char* ages[] = {"3500万年まえ", "2600万年まえ", "700万年まえ", "いま"};
                for (int i = 0; i < 4; ++i) {
                    // Each dog is 14 wider and 28 higher than the one before: widths 100, 114,
                    // 128, 142 with bottoms at 270, 242, 214, 186. Only the last one stands and
                    // gets the pink label.
                    const double x = 70 + i * 122;
                    dog(c, codes[i], i == 3 ? DogPose::Stand : DogPose::Walk, x, ph - 80 - i * 28,
                        100 + i * 14);
                    label(c, ages[i], x, 40 + i * 22, 16, i == 3 ? pal::pink : pal::peach);
                }
                // Three arrows for the gaps between four dogs, climbing by the same 28 per step. A
                // separate loop keeps them on top of the dogs.
                for (int i = 0; i < 3; ++i)
                    arrow(c, 100 + i * 122, ph - 150 - i * 28, 150 + i * 122, ph - 170 - i * 28);
            });
    };
    d["opening3.png"] = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "はじまり 3", pal::lavender,
             "そして これから…？ たべるものしだいで\nわんこの みらいは かわるかも！\nさあ、わんこを "
             "そだててみよう！",
             [](cairo_t* c, double pw, double ph) {
                 ground(c, pw, ph, ph - 60, pal::mint);
                 dog(c, "4", DogPose::Stand, pw / 2, ph - 60, 190);
                 // Mirrors one arrow and bubble about the middle: with a width of 508 the bubbles
                 // are centred at x 74 and 434.
                 for (double side : {-1.0, 1.0}) {
                     const double x = pw / 2 + side * 180;
                     arrow(c, pw / 2 + side * 60, ph - 200, x, 120);
                     cairo_arc(c, x, 90, 48, 0, 2 * M_PI);
                     // The gradient spans the circle exactly, 90 - 48 to 90 + 48.
                     fillGradient(c, pal::white, pal::lavender, 42, 138);
                     strokeOutline(c, 3);
                     TextStyle t;
                     t.size = 50;
                     t.fill = pal::ink.shade(0.3);
                     drawText(c, "？", x, 90, t);
                 }
                 for (int i = 0; i < 8; ++i) drawSparkle(c, 60 + i * 60, 30 + (i % 3) * 30, 8, pal::gold);
             });
    };
    d["tutorial1.png"] = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "あそびかた 1", pal::peach,
             "「あいてむ」をおして エサをえらぶと\nわんこが たべにくるよ。\nたべると まんぷく度が ふえるよ。",
             [](cairo_t* c, double pw, double ph) {
                 ground(c, pw, ph, ph - 90, pal::leaf);
                 drawNamed(c, "food_icon.png", 20, ph - 130, 110, 110);
                 roundedRect(c, 150, 40, 110, 250, 16);
                 setColor(c, pal::white, 0.85);
                 // Keeps the path so that the same rounded panel can be outlined next.
                 cairo_fill_preserve(c);
                 strokeOutline(c, 3);
                 for (int i = 0; i < 4; ++i)
                     drawNamed(c, "food" + std::to_string(i) + ".png", 160, 50 + i * 58, 60, 54);
                 TextStyle t;
                 t.size = 20;
                 // Uses the 58-pixel row step of the pictures above, so each count, x5 down to x2,
                 // stays beside its food. Change both loops together.
                 for (int i = 0; i < 4; ++i) drawText(c, "x" + std::to_string(5 - i), 236, 78 + i * 58, t);
                 arrow(c, 260, 90, 330, 120);
                 drawMeat(c, 350, 130, 30);
                 dog(c, "1", DogPose::Eat, 410, ph - 70, 170);
             });
    };
    d["tutorial2.png"] = [](cairo_t* cr, double w, double h) {
        page(
            cr, w, h, "あそびかた 2", pal::butter,
            "たべるほど しんかゲージが たまって\nいっぱいになると しんか！\nたべたエサで すがたが かわるよ。",
            [](cairo_t* c, double pw, double ph) {
                TextStyle t;
                t.size = 20;
                drawText(c, "しんか", 70, 40, t);
                drawNamed(c, "empBar.png", 120, 28, 320, 30);
                // Shows the gauge partly filled by clipping the full bar to 250 of its 320 pixels,
                // about 78 percent. Both bars share one box so they line up, and clipping leaves
                // the fill art unsquashed where a narrower box would not.
                cairo_save(c);
                cairo_rectangle(c, 120, 28, 250, 30);
                cairo_clip(c);
                drawNamed(c, "expBar.png", 120, 28, 320, 30);
                cairo_restore(c);
                ground(c, pw, ph, ph - 60, pal::mint);
                dog(c, "4", DogPose::Stand, 120, ph - 60, 170);
                arrow(c, 200, ph - 170, 310, ph - 170);
                // Ten sparkles, 36 degrees apart, on an ellipse centred at (390, 210), the middle
                // of the evolved dog's box. They come before the dog, so it covers any that it
                // overlaps.
                for (int i = 0; i < 10; ++i) {
                    const double a = i * 2 * M_PI / 10;
                    drawSparkle(c, 390 + 110 * std::cos(a), ph - 140 + 90 * std::sin(a), 9, pal::gold);
                }
                dog(c, "A5", DogPose::Stand, 390, ph - 60, 180);
            });
    };
    d["tutorial3.png"] = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "あそびかた 3", pal::pink,
             "「みせ」では 食けんで エサがかえるよ。\n食けんは しんかや ログインボーナス、\n「げいむ」で "
             "もらえるよ。",
             [](cairo_t* c, double pw, double ph) {
                 drawNamed(c, "shop_icon.png", 30, 40, 130, 130);
                 drawMealTicket(c, 40, 210, 120, 76, "食けん");
                 arrow(c, 170, 110, 240, 110);
                 roundedRect(c, 230, 30, 250, 290, 20);
                 setColor(c, pal::white, 0.85);
                 cairo_fill_preserve(c);
                 strokeOutline(c, 3);
                 // The meal-ticket foods of the shop's table, in the picture's order.
                 const char* keys[] = {"meet", "kaeru", "kiya", "imo"};
                 TextStyle t;
                 t.size = 22;
                 for (int i = 0; i < 4; ++i) {
                     // Image and price come from the shop's table, so this page follows a change
                     // made there. The rows are 68 apart, and the picture, price and button share
                     // nearly the same middle, 72 or 73 in the first row.
                     const ShopItem& item = shopItem(keys[i]);
                     drawNamed(c, item.image, 245, 42 + i * 68, 60, 60);
                     drawText(c, item.priceLabel(), 345, 72 + i * 68, t);
                     drawNamed(c, "sh_buyBtn.png", 395, 56 + i * 68, 76, 34);
                 }
                 (void)pw;
                 (void)ph;
             });
    };
    // One drawer registered under two names, so an edit here changes both pages.
    const auto shareTutorial = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "あそびかた 4", pal::sky,
             "LINEや Twitterで つぶやくと\nわんこの おなかが へるよ。\nごーるどジムチケットでも へらせるよ！",
             [](cairo_t* c, double pw, double ph) {
                 ground(c, pw, ph, ph - 60, pal::leaf);
                 drawNamed(c, "btn_line.png", 40, 40, 90, 90);
                 drawNamed(c, "btn_twitter.png", 40, 150, 90, 90);
                 arrow(c, 140, 130, 230, 170);
                 dog(c, "4", DogPose::Walk, 300, ph - 60, 170);
                 TextStyle t;
                 t.size = 26;
                 t.strokeWidth = 3;
                 drawText(c, "ぐぅ〜", 300, 80, t);
                 drawGymTicket(c, 390, 180, 100, 56);
                 drawDumbbell(c, 440, 270, 26);
             });
    };
    d["tutorial4.png"] = shareTutorial;
    d["and_tutorial4.png"] = shareTutorial;
    d["tutorial5.png"] = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "あそびかた 5", pal::mint,
             "「げいむ」では うごくわんこを\nいいところで とめて 食けんを ゲット！\n10分に 10回まで "
             "あそべるよ。",
             [](cairo_t* c, double pw, double ph) {
                 drawNamed(c, "m_Slider.png", 150, 20, 64, ph - 40);
                 // The thumb is wider than the slider but shares its centre line: 140 + 42 = 150 +
                 // 32 = 182.
                 drawNamed(c, "m_Thumb.png", 140, 60, 84, 60);
                 drawNamed(c, "m_StopBtn.png", 260, ph - 110, 180, 90);
                 drawNamed(c, "m_score500.png", 250, 60, 220, 86);
                 // The sparkles alternate between y 40 and y 160, just above and below the score
                 // picture, which spans 60 to 146.
                 for (int i = 0; i < 5; ++i) drawSparkle(c, 270 + i * 44, 40 + (i % 2) * 120, 9, pal::gold);
                 (void)pw;
             });
    };
    d["tutorial6.png"] = [](cairo_t* cr, double w, double h) {
        page(cr, w, h, "あそびかた 6", pal::lavender,
             "しんかした わんこは「ずかん」に のるよ。\nぜんぶで 20しゅるい！\nみんな あつめてみてね。",
             [](cairo_t* c, double pw, double ph) {
                 drawNamed(c, "zukan_icon.png", 20, 30, 120, 120);
                 // Five filled entries followed by three empty ones, so the book looks partly
                 // collected. The loop below needs exactly eight names.
                 const char* icons[] = {"z_icon1.png",  "z_icon2.png",    "z_icon3.png",    "z_icon4.png",
                                        "z_iconA5.png", "z_emp_icon.png", "z_emp_icon.png", "z_emp_icon.png"};
                 for (int i = 0; i < 8; ++i) {
                     // Four to a row: the remainder picks the column and the quotient the row, so
                     // i = 5 lands at x 244, y 130.
                     drawNamed(c, icons[i], 160 + (i % 4) * 84, 40 + (i / 4) * 90, 78, 78);
                 }
                 ground(c, pw, ph, ph - 50, pal::mint);
                 dog(c, "2", DogPose::Walk, 120, ph - 50, 130);
                 dog(c, "B5", DogPose::Stand, 380, ph - 50, 140);
             });
    };
}

}  // namespace assetgen
