// Buttons, toggles, tabs, bars, arrows, signs and the pictograms on them.
#include <cmath>

#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Pictures.h"

namespace assetgen {

namespace {

// Adds a circle to the current path and paints nothing; the caller fills or outlines it. The new
// sub-path keeps cairo_arc from drawing a line to the circle from wherever the path last stood.
// Several callers use it with radius 1 under a scaled matrix to get an ellipse.
void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// A pill-shaped button carrying a word.
void wordButton(cairo_t* cr, double w, double h, const std::string& word, const Rgb& base) {
    // A corner radius of half the body's height makes the ends semicircles. The body runs from y =
    // 2 to h - 6, so its middle is h / 2 - 2, which is where the word is centred. With h = 64 the
    // body is 56 high and the word's size is 28.
    badge(cr, 3, 2, w - 6, h - 8, (h - 8) / 2, base);
    buttonWord(cr, word, w / 2, h / 2 - 2, (h - 8) * 0.5, w - 30);
}

// A rounded-square menu button: a picture above its word.
void iconButton(cairo_t* cr, double w, double h, const Rgb& base, const std::string& word,
                void (*icon)(cairo_t*, double, double, double)) {
    badge(cr, 4, 3, w - 8, h - 10, 24, base);
    // An icon function takes a centre and a size s that its shapes are multiples of, not a box.
    // With w = 100 it gets s = 24, so a shape reaching s to both sides is 48 wide. The parameter
    // is a plain function pointer, so a lambda passed here must not capture anything.
    icon(cr, w / 2, h * 0.4, w * 0.24);
    buttonWord(cr, word, w / 2, h * 0.77, h * 0.2, w - 16);
}

// Leaves a triangle as the current path for the caller to paint. The direction d mirrors the x
// offsets about cx: with cx = 50 and s = 10, a left arrow has its tip at x = 40 and its base at x
// = 56, a right one its tip at 60 and its base at 44. The triangle is therefore 1.6 s wide and 2 s
// high, and cx is not the middle of its width.
void arrowPath(cairo_t* cr, double cx, double cy, double s, bool left) {
    const double d = left ? -1 : 1;
    cairo_move_to(cr, cx + d * s, cy);
    cairo_line_to(cr, cx - d * s * 0.6, cy - s);
    cairo_line_to(cr, cx - d * s * 0.6, cy + s);
    cairo_close_path(cr);
}

// The two flags are independent: `left` only turns the arrow, and `off` only swaps the colours for
// greyer ones. The geometry is the same in both states, so the arrow does not jump when one
// picture replaces the other.
void arrowButton(cairo_t* cr, double w, double h, bool left, bool off) {
    const Rgb base = off ? pal::grey : pal::peach;
    badge(cr, 3, 3, w - 6, h - 9, 16, base);
    arrowPath(cr, w / 2, h / 2 - 3, w * 0.26, left);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutline(cr, off ? pal::white.shade(-0.1) : pal::white, 0, h, 3);
}

// The on/off switch faces of the settings screen: lit or dim.
void switchFace(cairo_t* cr, double w, double h, const std::string& word, bool on, bool lit) {
    // The meaning of the switch, `on`, picks the colour only while the face is lit; a dim face is
    // the same grey for ON and OFF, and just the word tells them apart. A dim face also gets a
    // thinner outline, a paler word and no sparkle.
    const Rgb base = lit ? (on ? pal::mint : pal::coral) : pal::grey.shade(0.2);
    badge(cr, 3, 2, w - 6, h - 8, (h - 8) / 2, base, lit ? 3.0 : 2.0);
    buttonWord(cr, word, w / 2, h / 2 - 2, h * 0.42, w - 24, lit ? pal::ink : pal::ink.shade(0.45));
    if (lit) drawSparkle(cr, w - 18, 12, 7, pal::white);
}

// A folder tab: rounded on top, flat at the bottom.
void tab(cairo_t* cr, double w, double h, const std::string& word, const Rgb& base) {
    const double r = 16;
    // The path starts at the bottom left and ends at the bottom right without being closed.
    // Filling closes it by itself, but stroking does not, so the foot of the tab has no outline
    // and can meet what lies below it.
    cairo_move_to(cr, 4, h);
    cairo_line_to(cr, 4, r + 4);
    // Angles grow clockwise because y runs down: from M_PI to 1.5 * M_PI is the top left corner.
    // Its centre is (20, 20) and its radius 16, which puts the tab's top edge at y = 4. The
    // straight top edge is the line cairo_arc adds from the end of this arc to the start of the
    // next.
    cairo_arc(cr, 4 + r, r + 4, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - 4 - r, r + 4, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 4, h);
    fillGradient(cr, base.shade(0.45), base.shade(0.1), 4, h);
    strokeOutline(cr, 3);
    buttonWord(cr, word, w / 2, h * 0.56, h * 0.4, w - 22);
}

// The bar of the top strip: a rounded track, empty or filled.
// The bar keeps to the lower part of its picture, so the caption standing just
// above the picture's top keeps clear of its outline.
void bar(cairo_t* cr, double w, double h, const Rgb* fill) {
    // With h = 50 the track starts at y = 17, is 31 high and ends at 48, two above the picture's
    // bottom. `fill` is a pointer so that null can stand for the empty track; it is read only
    // during the call, so the address of a local is enough.
    const double top = h * 0.34;
    const double bh = h - 2 - top;
    roundedRect(cr, 2, top, w - 4, bh, bh / 2);
    if (fill) {
        fillGradient(cr, fill->shade(0.45), fill->shade(0.05), top, h - 2);
        cairo_save(cr);
        // The slanted bands below run past the track's ends and above its top; the clip holds
        // them, and the gloss after them, inside the rounded shape. The matching restore lifts it
        // again.
        cairo_clip_preserve(cr);
        setColor(cr, pal::white, 0.28);
        // A band moves h to the right on its way from y = h up to y = 0, so the first one starts
        // at -h to reach the top left corner. Starting at 0 would leave a bare triangle there.
        // Bands are 8 wide and 18 apart, which leaves gaps of 10.
        for (double x = -h; x < w; x += 18) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + 8, h);
            cairo_line_to(cr, x + 8 + h, 0);
            cairo_line_to(cr, x + h, 0);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        roundedRect(cr, 8, top + 3, w - 16, bh * 0.3, bh * 0.15);
        setColor(cr, pal::white, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        fillGradient(cr, pal::cream.shade(-0.12), pal::paper, top, h - 2);
    }
    strokeOutline(cr, 3);
}

// A title sign: a ribbon banner with its word.
void titleSign(cairo_t* cr, double w, double h, const std::string& word, const Rgb& base) {
    const Rgb dark = base.shade(-0.18);
    // The ribbon's tails come before the badge so that it covers their inner ends. The left tail
    // runs from x = 6 to 76 while the badge starts at 50, an overlap of 26.
    for (double side : {-1.0, 1.0}) {
        const double x0 = side < 0 ? 6 : w - 6;
        cairo_move_to(cr, x0, h * 0.28);
        cairo_line_to(cr, x0 - side * 70, h * 0.28);
        cairo_line_to(cr, x0 - side * 70, h * 0.9);
        cairo_line_to(cr, x0, h * 0.9);
        // The notch that makes a swallowtail: 22 in from the outer edge, at 0.59 h, halfway
        // between the tail's top at 0.28 h and its bottom at 0.9 h.
        cairo_line_to(cr, x0 - side * 22, h * 0.59);
        cairo_close_path(cr);
        fillOutline(cr, dark, 0, h, 3);
    }
    badge(cr, 50, 6, w - 100, h - 20, 26, base);
    buttonWord(cr, word, w / 2, h / 2 - 4, h * 0.5, w - 170);
    pawPrint(cr, 86, h / 2 - 4, 26, pal::white, 0.9);
    pawPrint(cr, w - 86, h / 2 - 4, 26, pal::white, 0.9);
}

// A round social button.
void roundButton(cairo_t* cr, double w, double h, const Rgb& base) {
    // The radius is half the height, so the body is a true circle only when w - 6 equals h - 8; a
    // wider picture gives a pill.
    badge(cr, 3, 2, w - 6, h - 8, (h - 8) / 2, base);
}

}  // namespace

void drawBowlIcon(cairo_t* cr, double cx, double cy, double s) {
    // The meat is painted first so that the bowl hides its lower part and it seems to lie inside.
    drawMeat(cr, cx + s * 0.05, cy - s * 0.25, s * 0.7);
    cairo_move_to(cr, cx - s, cy);
    // The control points lie 0.85 s below the rim, but a cubic curve goes only three quarters of
    // the way to them here, so the bowl is about 0.64 s deep. Closing the path draws the straight
    // rim.
    cairo_curve_to(cr, cx - s * 0.9, cy + s * 0.85, cx + s * 0.9, cy + s * 0.85, cx + s, cy);
    cairo_close_path(cr);
    fillOutline(cr, pal::coral, cy, cy + s * 0.7, 3);
    pawPrint(cr, cx, cy + s * 0.35, s * 0.45, pal::white, 0.9);
}

void drawGaugeIcon(cairo_t* cr, double cx, double cy, double s, bool off) {
    roundedRect(cr, cx - s * 0.3, cy - s, s * 0.6, s * 2, s * 0.3);
    fillOutline(cr, off ? pal::grey : pal::sky, cy - s, cy + s, 3);
    const Rgb bands[] = {pal::blue, pal::leaf, pal::red, pal::leaf, pal::blue};
    // Five bands 0.2 s high at steps of 0.34 s run from -0.8 s to 0.76 s about the centre, which
    // keeps them inside the body's range of -s to s. Their colours mirror around the red one in
    // the middle; in the off state they share one grey.
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, cx - s * 0.22, cy - s * 0.8 + i * s * 0.34, s * 0.44, s * 0.2);
        setColor(cr, off ? pal::grey.shade(-0.15) : bands[i]);
        cairo_fill(cr);
    }
    drawPuppyFace(cr, cx + s * 0.55, cy + s * 0.05, s * 0.5, off ? pal::grey.shade(0.3) : pal::peach);
    if (off) {
        // A little padlock: the game is resting.
        cairo_arc(cr, cx - s * 0.7, cy + s * 0.2, s * 0.2, M_PI, 2 * M_PI);
        // The shackle is the upper half of a circle, since y runs down. Its ends stop at cy + 0.2
        // s, exactly the top of the lock's body, which is painted next and covers their outline.
        strokeOutline(cr, 3);
        roundedRect(cr, cx - s * 0.98, cy + s * 0.2, s * 0.56, s * 0.45, 4);
        fillOutline(cr, pal::gold, cy, cy + s, 2.5);
    }
}

void drawShopIcon(cairo_t* cr, double cx, double cy, double s) {
    // The wall and the door come before the awning because it has to hang over the wall's top
    // edge. The awning reaches down to cy + 0.1 s and the door starts at cy + 0.2 s, so they stay
    // apart.
    cairo_rectangle(cr, cx - s * 0.85, cy - s * 0.2, s * 1.7, s * 1.05);
    fillOutline(cr, pal::cream, cy - s * 0.2, cy + s * 0.85, 3);
    roundedRect(cr, cx - s * 0.25, cy + s * 0.2, s * 0.5, s * 0.65, 4);
    fillOutline(cr, pal::brown, cy, cy + s, 2.5);
    // Striped awning.
    for (int i = 0; i < 5; ++i) {
        // Five strips of 0.4 s span exactly 2 s, from cx - s to cx + s, and overhang the wall by
        // 0.15 s on both sides. The even strips are red, so with an odd count both outer strips
        // are red.
        const double x = cx - s + i * s * 0.4;
        cairo_move_to(cr, x, cy - s * 0.75);
        cairo_line_to(cr, x + s * 0.4, cy - s * 0.75);
        cairo_line_to(cr, x + s * 0.4, cy - s * 0.1);
        // The scalloped edge. From 0 to M_PI the arc runs from the strip's right side through its
        // lowest point to the left side, so it carries on from the line just drawn and leaves only
        // the left side to close.
        cairo_arc(cr, x + s * 0.2, cy - s * 0.1, s * 0.2, 0, M_PI);
        cairo_close_path(cr);
        fillGradient(cr, i % 2 ? pal::white : pal::red.shade(0.3), i % 2 ? pal::cream : pal::red.shade(0.1),
                     cy - s, cy);
        strokeOutline(cr, 2.5);
    }
}

void drawBookIcon(cairo_t* cr, double cx, double cy, double s) {
    // One set of offsets draws both pages: `side` mirrors x about the spine, which the two share
    // from cy - 0.65 s to cy + 0.85 s. Keep the factor on new points or the pages no longer match.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, cy - s * 0.65);
        cairo_curve_to(cr, cx + side * s * 0.4, cy - s * 0.85, cx + side * s * 0.8, cy - s * 0.8,
                       cx + side * s, cy - s * 0.7);
        cairo_line_to(cr, cx + side * s, cy + s * 0.75);
        cairo_curve_to(cr, cx + side * s * 0.8, cy + s * 0.65, cx + side * s * 0.4, cy + s * 0.7, cx,
                       cy + s * 0.85);
        cairo_close_path(cr);
        fillOutline(cr, side < 0 ? pal::paper : pal::cream, cy - s, cy + s, 3);
    }
    pawPrint(cr, cx - s * 0.5, cy, s * 0.5, pal::brown, 0.9);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.3 + i * s * 0.3);
        cairo_line_to(cr, cx + s * 0.8, cy - s * 0.3 + i * s * 0.3);
    }
    // The three lines of text are still one path at this point, so a single stroke draws them all.
    setColor(cr, pal::grey.shade(-0.2));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawGearIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Sixteen arcs of M_PI / 8 make the full turn, alternating between the radii s and 0.76 s,
    // which gives eight teeth. An arc ends at the angle where the next begins, so the line cairo
    // adds between them is a straight radial flank.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = (i % 2 == 0) ? s : s * 0.76;
        cairo_arc(cr, cx, cy, r, a - M_PI / 16, a + M_PI / 16);
    }
    cairo_close_path(cr);
    fillOutline(cr, pal::lavender.shade(-0.1), cy - s, cy + s, 3);
    // The hub is a white disc painted over the gear, not a hole, so the button's colour does not
    // show through it.
    circle(cr, cx, cy, s * 0.35);
    fillOutline(cr, pal::white, cy - s, cy + s, 3);
}

void drawDumbbell(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - s * 0.7, cy - s * 0.1, s * 1.4, s * 0.2, s * 0.1);
    // The outline scales with the size but never drops below 1: at s = 20 it is 1.6, while at s =
    // 10 the computed 0.8 is raised to 1. The weights follow the bar and cover its ends.
    fillOutline(cr, pal::grey, cy - s, cy + s, std::max(1.0, s * 0.08));
    for (double side : {-1.0, 1.0}) {
        roundedRect(cr, cx + side * s * 0.7 - s * 0.2, cy - s * 0.45, s * 0.4, s * 0.9, s * 0.12);
        fillOutline(cr, pal::ink.shade(0.35), cy - s, cy + s, std::max(1.0, s * 0.08));
    }
}

// Paints from back to front: ears, head, muzzle, eyes and cheeks, nose, mouth. The order matters,
// as the head covers the inner parts of the ears and the muzzle must lie beneath the nose and
// mouth.
void drawPuppyFace(cairo_t* cr, double cx, double cy, double s, const Rgb& fur) {
    const double lw = std::max(1.5, s * 0.08);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.72, cy - s * 0.1);
        cairo_rotate(cr, side * 0.35);
        cairo_scale(cr, s * 0.3, s * 0.55);
        circle(cr, 0, 0, 1);
        // The matrix is restored before the outline is drawn. The path keeps its stretched and
        // turned shape, because cairo does not undo points already added, but the line gets an
        // even width instead of being stretched along with the ear.
        cairo_restore(cr);
        fillOutline(cr, fur.shade(-0.2), cy - s * 0.7, cy + s * 0.5, lw);
    }
    circle(cr, cx, cy, s * 0.78);
    fillOutline(cr, fur, cy - s * 0.8, cy + s * 0.8, lw);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.32);
    cairo_scale(cr, s * 0.42, s * 0.3);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    // Slightly transparent, so the muzzle takes on a tint of whichever fur colour was passed.
    setColor(cr, pal::white, 0.85);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        circle(cr, cx + side * s * 0.3, cy - s * 0.12, s * 0.11);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        // The highlight's own offset of 0.04 s is not multiplied by `side`, so it sits to the
        // upper right in both eyes, as if lit from one place. Mirroring it would make the eyes
        // look in different directions.
        circle(cr, cx + side * s * 0.3 + s * 0.04, cy - s * 0.16, s * 0.04);
        setColor(cr, pal::white);
        cairo_fill(cr);
        circle(cr, cx + side * s * 0.5, cy + s * 0.2, s * 0.1);
        setColor(cr, pal::pink, 0.8);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy + s * 0.18);
    cairo_scale(cr, s * 0.14, s * 0.1);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    // Two mirrored curves meet at (cx, cy + 0.3 s), just below the nose, whose lower edge is at cy
    // + 0.28 s. They form one path and are stroked together.
    cairo_move_to(cr, cx - s * 0.16, cy + s * 0.36);
    cairo_curve_to(cr, cx - s * 0.08, cy + s * 0.46, cx, cy + s * 0.4, cx, cy + s * 0.3);
    cairo_curve_to(cr, cx, cy + s * 0.4, cx + s * 0.08, cy + s * 0.46, cx + s * 0.16, cy + s * 0.36);
    strokeOutline(cr, lw * 0.8);
}

// The finger is painted first and reaches down to cy, while the fist starts at cy - 0.15 s and
// hides its base. The cuff in turn covers the bottom of the fist. The hand extends from cy - s to
// cy + 0.85 s, so cy lies a little below its middle.
void drawPointingHand(cairo_t* cr, double cx, double cy, double s) {
    // Fist with the index finger up.
    roundedRect(cr, cx - s * 0.14, cy - s, s * 0.28, s * 1.0, s * 0.14);
    fillOutline(cr, pal::peach.shade(0.3), cy - s, cy, 3);
    roundedRect(cr, cx - s * 0.42, cy - s * 0.15, s * 0.84, s * 0.8, s * 0.3);
    fillOutline(cr, pal::peach.shade(0.3), cy - s * 0.15, cy + s * 0.65, 3);
    for (double x : {-0.12, 0.12}) {
        cairo_move_to(cr, cx + s * x, cy - s * 0.05);
        cairo_line_to(cr, cx + s * x, cy + s * 0.2);
    }
    strokeOutline(cr, 2);
    roundedRect(cr, cx - s * 0.36, cy + s * 0.55, s * 0.72, s * 0.3, 4);
    fillOutline(cr, pal::sky, cy + s * 0.55, cy + s * 0.85, 3);
}

// Keys are the file names that drawNamed looks up, so they must match character for character.
// Assigning to a key already present replaces its drawer without notice. The lambdas capture
// nothing and take the size from their arguments, so a drawer can be run repeatedly and at
// different sizes.
void addButtonArt(DrawerMap& d) {
    // Bottom strip of the game screen.
    d["food_icon.png"] = [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, pal::butter, "あいてむ", drawBowlIcon);
    };
    d["game_icon.png"] = [](cairo_t* cr, double w, double h) {
        // iconButton has no parameter for the `off` state, so a small lambda fixes it and passes
        // the rest on.
        iconButton(cr, w, h, pal::mint, "げいむ",
                   [](cairo_t* c, double x, double y, double s) { drawGaugeIcon(c, x, y, s, false); });
    };
    d["game_iconOff.png"] = [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, pal::grey, "げいむ",
                   [](cairo_t* c, double x, double y, double s) { drawGaugeIcon(c, x, y, s, true); });
    };
    d["shop_icon.png"] = [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, pal::pink, "みせ", drawShopIcon);
    };
    d["zukan_icon.png"] = [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, pal::sky, "ずかん", drawBookIcon);
    };
    d["other_icon.png"] = [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, pal::lavender, "そのた", drawGearIcon);
    };

    // Promotion buttons.
    d["btn_kaedemaru.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 3, 2, w - 6, h - 8, 18, pal::peach);
        // A maple leaf beside the maker's name.
        starPath(cr, 24, h / 2 - 3, 14, 7, 5, 0);
        fillOutline(cr, pal::red.shade(0.1), 0, h, 2);
        // The text is centred 14 right of the middle to make room for the leaf, which is centred
        // at x = 24.
        buttonWord(cr, "楓丸\nあっぷす", w / 2 + 14, h / 2 - 3, 18, w - 52);
    };
    d["btn_osusume.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 3, 2, w - 6, h - 8, 18, pal::pink);
        paintStar(cr, 22, h / 2 - 3, 13, pal::gold, 2);
        buttonWord(cr, "おすすめ", w / 2 + 12, h / 2 - 3, 20, w - 50);
    };
    d["btn_osusume2.png"] = [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, pal::butter);
        // A gift box.
        roundedRect(cr, w * 0.3, h * 0.28, w * 0.4, h * 0.26, 3);
        fillOutline(cr, pal::coral, 0, h, 2);
        // The ribbon is centred on the box: 0.47 w plus half of 0.06 w is 0.5 w. It follows the
        // box's outline and so crosses it at the top and bottom.
        cairo_rectangle(cr, w * 0.47, h * 0.28, w * 0.06, h * 0.26);
        setColor(cr, pal::gold);
        cairo_fill(cr);
        buttonWord(cr, "おすすめ", w / 2, h * 0.7, 14, w - 14);
    };
    d["btn_douga.png"] = [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, pal::lavender);
        roundedRect(cr, w * 0.26, h * 0.2, w * 0.48, h * 0.34, 5);
        fillOutline(cr, pal::white, 0, h, 2);
        // The triangle's corners average to about 0.5 w and 0.37 h, the centre of the screen
        // around it, so it looks centred although its tip is to the right.
        cairo_move_to(cr, w * 0.45, h * 0.27);
        cairo_line_to(cr, w * 0.59, h * 0.37);
        cairo_line_to(cr, w * 0.45, h * 0.47);
        cairo_close_path(cr);
        setColor(cr, pal::red);
        cairo_fill(cr);
        buttonWord(cr, "どうが", w / 2, h * 0.7, 15, w - 14);
    };
    d["btn_line.png"] = [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, Rgb{0.45, 0.82, 0.45});
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.45);
        cairo_scale(cr, w * 0.32, h * 0.25);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        cairo_move_to(cr, w * 0.38, h * 0.62);
        cairo_line_to(cr, w * 0.32, h * 0.75);
        cairo_line_to(cr, w * 0.5, h * 0.66);
        setColor(cr, pal::white);
        cairo_fill(cr);
        TextStyle t;
        t.size = 15;
        t.fill = Rgb{0.2, 0.55, 0.25};
        drawText(cr, "LINE", w / 2, h * 0.45, t, w * 0.56);
    };
    d["btn_twitter.png"] = [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, Rgb{0.5, 0.76, 0.96});
        // A little bird.
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.46);
        cairo_scale(cr, w * 0.22, h * 0.18);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        // This white stays the source for the body, the head and the tail; filling uses up the
        // path but not the colour. The beak is the next to set its own.
        setColor(cr, pal::white);
        cairo_fill(cr);
        circle(cr, w * 0.64, h * 0.34, w * 0.11);
        cairo_fill(cr);
        cairo_move_to(cr, w * 0.3, h * 0.42);
        cairo_line_to(cr, w * 0.2, h * 0.3);
        cairo_line_to(cr, w * 0.36, h * 0.36);
        cairo_fill(cr);
        cairo_move_to(cr, w * 0.74, h * 0.32);
        cairo_line_to(cr, w * 0.84, h * 0.34);
        cairo_line_to(cr, w * 0.74, h * 0.38);
        setColor(cr, pal::gold);
        cairo_fill(cr);
        circle(cr, w * 0.66, h * 0.32, w * 0.025);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    };
    d["btn_facebook.png"] = [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, Rgb{0.45, 0.6, 0.9});
        TextStyle t;
        t.size = h * 0.52;
        t.fill = pal::white;
        drawText(cr, "f", w / 2, h / 2 - 3, t);
    };
    d["btn_left.png"] = [](cairo_t* cr, double w, double h) { arrowButton(cr, w, h, true, false); };
    d["btn_left_off.png"] = [](cairo_t* cr, double w, double h) { arrowButton(cr, w, h, true, true); };
    d["btb_right.png"] = [](cairo_t* cr, double w, double h) { arrowButton(cr, w, h, false, false); };
    d["btb_right_off.png"] = [](cairo_t* cr, double w, double h) { arrowButton(cr, w, h, false, true); };
    d["btn_center.png"] = [](cairo_t* cr, double w, double h) {
        paperCard(cr, 3, 3, w - 6, h - 10, 16, pal::butter);
        pawPrint(cr, 24, h / 2 - 3, 22, pal::brown, 0.85);
        buttonWord(cr, "わんこ", w / 2 + 12, h / 2 - 3, 20, w - 52);
    };
    d["table_swipe.png"] = [](cairo_t* cr, double w, double h) {
        for (double dir : {-1.0, 1.0}) {
            // `dir` turns the arrow as well as placing it. For dir = 1, y is 0.66 h, with the base
            // at 0.62 h and the tip below it at 0.76 h; for dir = -1 the tip points up. The hand
            // is painted later and lies over them.
            const double y = h * 0.38 + dir * h * 0.28;
            cairo_move_to(cr, w * 0.5, y + dir * h * 0.1);
            cairo_line_to(cr, w * 0.3, y - dir * h * 0.04);
            cairo_line_to(cr, w * 0.7, y - dir * h * 0.04);
            cairo_close_path(cr);
            fillOutline(cr, pal::coral, 0, h, 3);
        }
        drawPointingHand(cr, w * 0.5, h * 0.48, w * 0.3);
        buttonWord(cr, "スワイプ", w / 2, h * 0.9, 17, w - 6);
    };

    // Dialog buttons.
    d["sh_yesBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "はい", pal::mint); };
    // The large and the small buy button have the same word and colour; they differ just in the
    // picture size they are given, from which wordButton derives its proportions.
    d["sh_BigbuyBtn.png"] = [](cairo_t* cr, double w, double h) {
        wordButton(cr, w, h, "かう", pal::butter);
    };
    d["sh_BignoBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "いいえ", pal::pink); };
    d["sh_buyBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "かう", pal::butter); };
    d["ac_gim_useBtn.png"] = [](cairo_t* cr, double w, double h) {
        wordButton(cr, w, h, "つかう", pal::gold);
    };
    d["ac_gim_noUseBtn.png"] = [](cairo_t* cr, double w, double h) {
        wordButton(cr, w, h, "やめる", pal::pink);
    };
    d["sh_PlusBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "＋", pal::sky); };
    d["sh_MinusBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "－", pal::sky); };
    d["z_back.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 3, 2, w - 6, h - 8, (h - 8) / 2, pal::peach);
        // The arrow spans x = 21 to about 42, and the word is moved 14 to the right to balance it.
        arrowPath(cr, 34, h / 2 - 2, 13, true);
        fillOutline(cr, pal::white, 0, h, 2.5);
        buttonWord(cr, "もどる", w / 2 + 14, h / 2 - 2, (h - 8) * 0.42, w - 64);
    };
    d["skipBtn.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 3, 2, w - 6, h - 8, (h - 8) / 2, pal::butter);
        buttonWord(cr, "スキップ", w / 2 - 16, h / 2 - 2, (h - 8) * 0.4, w - 76);
        // The arrows are 14.4 wide but their centres are 12 apart, so the second overlaps the
        // first by 2.4. Each is painted completely before the next, which keeps the second one's
        // outline whole.
        for (double x : {w - 36, w - 24}) {
            arrowPath(cr, x, h / 2 - 2, 9, false);
            fillOutline(cr, pal::coral, 0, h, 2);
        }
    };
    d["previousBtn.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 4, 4, w - 8, h - 12, 22, pal::sky);
        arrowPath(cr, w / 2, h / 2 - 4, w * 0.26, true);
        fillOutline(cr, pal::white, 0, h, 3);
    };
    d["nextBtn.png"] = [](cairo_t* cr, double w, double h) {
        badge(cr, 4, 4, w - 8, h - 12, 22, pal::sky);
        arrowPath(cr, w / 2, h / 2 - 4, w * 0.26, false);
        fillOutline(cr, pal::white, 0, h, 3);
    };
    d["z_infoClose.png"] = [](cairo_t* cr, double w, double h) {
        roundButton(cr, w, h, pal::coral);
        const double c = w / 2, m = h / 2 - 3, s = w * 0.17;
        cairo_move_to(cr, c - s, m - s);
        cairo_line_to(cr, c + s, m + s);
        cairo_move_to(cr, c + s, m - s);
        cairo_line_to(cr, c - s, m + s);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The same cross is stroked twice, so the path has to survive the first stroke. The white
        // line of 6 over the dark one of 11 leaves a dark rim of 2.5 on both sides.
        cairo_stroke_preserve(cr);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    };
    d["z_infoTitle.png"] = [](cairo_t* cr, double w, double h) {
        // The radius follows the width alone, so the picture must be at least as high as it is
        // wide for the disc to fit.
        circle(cr, w / 2, h / 2, w / 2 - 2);
        fillOutline(cr, pal::pink, 0, h, 2);
        pawPrint(cr, w / 2, h / 2 + 1, w * 0.62, pal::white);
    };

    // Mini game play toggle.
    d["m_PlayBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "うごく", pal::mint); };
    d["m_StopBtn.png"] = [](cairo_t* cr, double w, double h) { wordButton(cr, w, h, "とまる", pal::coral); };

    // Settings switches: index 0 shows on1/off2 (on), index 1 on2/off1 (off).
    d["s_SW_on1.png"] = [](cairo_t* cr, double w, double h) { switchFace(cr, w, h, "ON", true, true); };
    d["s_SW_on2.png"] = [](cairo_t* cr, double w, double h) { switchFace(cr, w, h, "ON", true, false); };
    d["s_SW_off1.png"] = [](cairo_t* cr, double w, double h) { switchFace(cr, w, h, "OFF", false, true); };
    d["s_SW_off2.png"] = [](cairo_t* cr, double w, double h) { switchFace(cr, w, h, "OFF", false, false); };

    // Shop tabs, each in the colour of its page.
    d["s_SW_onoff.png"] = [](cairo_t* cr, double w, double) {
        // The button on the upper part of its picture: the one under "あそびかた"
        // stands 80 below its heading, level with the Back button.
        wordButton(cr, w, 56, "みる", pal::sky);
    };
    d["sh_tab_food.png"] = [](cairo_t* cr, double w, double h) { tab(cr, w, h, "えさ", pal::peach); };
    d["sh_tab_superFood.png"] = [](cairo_t* cr, double w, double h) {
        tab(cr, w, h, "すごいえさ", pal::pink);
    };
    d["sh_tab_superFoodSet.png"] = [](cairo_t* cr, double w, double h) {
        tab(cr, w, h, "セット", pal::lavender);
    };
    d["sh_tab_gimTicket.png"] = [](cairo_t* cr, double w, double h) { tab(cr, w, h, "ジム", pal::butter); };
    d["sh_tab_dog.png"] = [](cairo_t* cr, double w, double h) { tab(cr, w, h, "わんこ", pal::sky); };
    d["sh_lineBar.png"] = [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, h, h / 2);
        cairo_line_to(cr, w - h, h / 2);
        // Dashes of 0.1 with round caps turn into dots as wide as the line, 12.1 apart. With h =
        // 10 the dots are 7 across with gaps of about 5; once 0.7 h exceeds 12.1 they would run
        // together. The line stays h away from both ends, which leaves room for the caps.
        const double dash[] = {0.1, 12};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, pal::brown, 0.8);
        cairo_set_line_width(cr, h * 0.7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The dash pattern belongs to the cairo context and not to the path, so it is switched off
        // here; otherwise later strokes on the same context would be dotted too.
        cairo_set_dash(cr, nullptr, 0, 0);
    };

    // Bars of the top strip.
    d["empBar.png"] = [](cairo_t* cr, double w, double h) { bar(cr, w, h, nullptr); };
    d["expBar.png"] = [](cairo_t* cr, double w, double h) {
        const Rgb c{1.0, 0.78, 0.36};
        bar(cr, w, h, &c);
    };
    d["expBar2.png"] = [](cairo_t* cr, double w, double h) {
        const Rgb c{0.56, 0.86, 0.55};
        bar(cr, w, h, &c);
    };

    // Screen titles.
    d["sh_title.png"] = [](cairo_t* cr, double w, double h) { titleSign(cr, w, h, "みせ", pal::pink); };
    d["m_Title.png"] = [](cairo_t* cr, double w, double h) { titleSign(cr, w, h, "げいむ", pal::mint); };
    d["s_Title.png"] = [](cairo_t* cr, double w, double h) { titleSign(cr, w, h, "そのた", pal::lavender); };
    d["zukan_title.png"] = [](cairo_t* cr, double w, double h) { titleSign(cr, w, h, "ずかん", pal::sky); };
}

}  // namespace assetgen
