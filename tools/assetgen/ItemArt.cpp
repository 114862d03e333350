// Foods, tickets and the shop's item pictures.
#include <cmath>

#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/dogs/DogArt.h"

namespace assetgen {

namespace {

// An arc is joined by a line to any point already on the path, so callers come here with an empty
// path. The fill empties it again, but the colour stays set.
void dot(cairo_t* cr, double x, double y, double r, const Rgb& c, double a = 1) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, c, a);
    cairo_fill(cr);
}

// Eyes with a shine, used on the cute foods.
void cuteEye(cairo_t* cr, double x, double y, double r) {
    dot(cr, x, y, r, pal::ink);
    // The shine's centre lies about 0.49 r from the eye's centre and its radius is 0.38 r, so it
    // reaches 0.87 r and stays inside the dark circle.
    dot(cr, x + r * 0.35, y - r * 0.35, r * 0.38, pal::white);
}

// A soft round plate behind a shop item.
// Fills and outlines the current path as the ground of a shop picture.
void shadeGround(cairo_t* cr, double h, const Rgb& c) {
    // The fill leaves the path in place for the stroke below, which then uses it up. The gradient
    // runs over the whole picture height, not the height of the shape, so plates and cards in
    // pictures of equal height shade alike.
    fillGradient(cr, c.shade(0.6), c.shade(0.2), 0, h);
    setColor(cr, c.shade(-0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The radius leaves 3 units at the narrow side and the centre sits 1 lower. In an 80 by 80 picture
// the circle has radius 37 around (40, 41), so its bottom is at 78 and the outline ends at 79.
void plate(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_arc(cr, w / 2, h / 2 + 1, std::min(w, h) / 2 - 3, 0, 2 * M_PI);
    shadeGround(cr, h, c);
}

// A wide, low card for pictures that must stay under a line of text.
void card(cairo_t* cr, double w, double h, const Rgb& c) {
    // The inset of 2 leaves room for the outline, whose outer half takes 1, so it is not cut at
    // the picture's edge.
    roundedRect(cr, 2, 2, w - 4, h - 4, h * 0.22);
    shadeGround(cr, h, c);
}

}  // namespace

// Both control points of each curve sit at the same spot near the centre, which pulls the sides
// inwards into a four-pointed star. Halfway along, a side is just 0.215 r from the centre on both
// axes, while the tips reach the full r.
void drawSparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    setColor(cr, c);
    cairo_fill(cr);
}

// Like the other food drawings, it takes a centre and a scale s, and its lengths are fractions of
// s. The line width has a floor of 1.5 so small pictures keep a visible outline: s = 20 would give
// 1.4 and gets 1.5, s = 44 gives 3.08.
void drawMeat(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.07);
    // The bone runs out of the meat towards the top right.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With y pointing down, a negative angle turns the x axis up to the right by about 40 degrees.
    // The bone and meat can then be laid out along a plain horizontal axis.
    cairo_rotate(cr, -0.7);
    roundedRect(cr, s * 0.2, -s * 0.12, s * 0.62, s * 0.24, s * 0.1);
    ellipse(cr, s * 0.86, -s * 0.16, s * 0.15, s * 0.14);
    ellipse(cr, s * 0.86, s * 0.16, s * 0.15, s * 0.14);
    fillOutline(cr, pal::cream, -s * 0.3, s * 0.3, lw);
    // Painted after the bone to hide its end: the meat reaches x = 0.5 s and the shaft starts at
    // 0.2 s.
    ellipse(cr, -s * 0.12, 0, s * 0.62, s * 0.5);
    fillOutline(cr, Rgb{0.86, 0.45, 0.35}, -s * 0.5, s * 0.5, lw);
    ellipse(cr, -s * 0.3, -s * 0.18, s * 0.22, s * 0.12);
    setColor(cr, pal::white, 0.45);
    cairo_fill(cr);
    // Grill marks.
    setColor(cr, Rgb{0.62, 0.28, 0.2}, 0.8);
    cairo_set_line_width(cr, lw);
    for (double x : {-0.4, -0.12, 0.16}) {
        cairo_move_to(cr, s * x, s * 0.1);
        cairo_line_to(cr, s * (x + 0.14), s * 0.3);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFrog(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.07);
    const Rgb green{0.55, 0.82, 0.42};
    // Painted from back to front: feet, body, belly, then eyes and cheeks. The body covers the
    // inner parts of the feet, so moving these lines down would put the feet in front.
    ellipse(cr, cx - s * 0.55, cy + s * 0.5, s * 0.3, s * 0.16);
    ellipse(cr, cx + s * 0.55, cy + s * 0.5, s * 0.3, s * 0.16);
    fillOutline(cr, green, cy + s * 0.3, cy + s * 0.7, lw);
    ellipse(cr, cx, cy + s * 0.12, s * 0.78, s * 0.55);
    fillOutline(cr, green, cy - s * 0.4, cy + s * 0.7, lw);
    ellipse(cr, cx, cy + s * 0.3, s * 0.45, s * 0.3);
    setColor(cr, Rgb{0.9, 0.97, 0.75});
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * s * 0.4, cy - s * 0.38, s * 0.26, 0, 2 * M_PI);
        fillOutline(cr, green, cy - s * 0.64, cy - s * 0.1, lw);
        cairo_arc(cr, cx + side * s * 0.4, cy - s * 0.38, s * 0.17, 0, 2 * M_PI);
        setColor(cr, pal::white);
        cairo_fill(cr);
        cuteEye(cr, cx + side * s * 0.4, cy - s * 0.36, s * 0.1);
        dot(cr, cx + side * s * 0.52, cy + s * 0.05, s * 0.1, pal::pink, 0.9);
    }
    // Angles grow clockwise on screen because y points down, so going from 0.2 to just under pi
    // follows the lower half of the circle and gives a smile. Its lowest point is at cy + 0.2 s.
    cairo_arc(cr, cx, cy - s * 0.02, s * 0.22, 0.2, M_PI - 0.2);
    strokeOutline(cr, lw);
}

void drawCabbage(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.07);
    const Rgb light{0.78, 0.92, 0.55};
    const Rgb dark{0.55, 0.78, 0.4};
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.42, cy + s * 0.15);
        cairo_rotate(cr, side * 0.5);
        ellipse(cr, 0, 0, s * 0.38, s * 0.62);
        // Restoring the state does not drop the path, and points already placed keep their
        // position. The leaf therefore stays tilted, while the gradient below is given in
        // unrotated picture coordinates.
        cairo_restore(cr);
        fillOutline(cr, dark, cy - s * 0.5, cy + s * 0.8, lw);
    }
    cairo_arc(cr, cx, cy + s * 0.05, s * 0.66, 0, 2 * M_PI);
    fillOutline(cr, light, cy - s * 0.6, cy + s * 0.7, lw);
    setColor(cr, dark.shade(-0.1), 0.8);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_move_to(cr, cx, cy + s * 0.7);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.2, cx + s * 0.1, cy - s * 0.2, cx, cy - s * 0.55);
    // Each t adds a mirrored pair of veins that climb 0.4 s while running 0.45 s outwards. For t =
    // 0 they start at cy + 0.2 s and end at cy - 0.2 s.
    for (double t : {-0.3, 0.0, 0.3}) {
        cairo_move_to(cr, cx, cy + s * (0.2 + t));
        cairo_curve_to(cr, cx - s * 0.25, cy + s * t, cx - s * 0.35, cy + s * (t - 0.1), cx - s * 0.45,
                       cy + s * (t - 0.2));
        cairo_move_to(cr, cx, cy + s * (0.2 + t));
        cairo_curve_to(cr, cx + s * 0.25, cy + s * t, cx + s * 0.35, cy + s * (t - 0.1), cx + s * 0.45,
                       cy + s * (t - 0.2));
    }
    // The rib and veins are stroked as one path because the colour is translucent: separate
    // strokes would darken the places where they meet.
    cairo_stroke(cr);
    ellipse(cr, cx - s * 0.25, cy - s * 0.3, s * 0.18, s * 0.1);
    setColor(cr, pal::white, 0.5);
    cairo_fill(cr);
}

void drawCaterpillar(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.07);
    const Rgb body{0.62, 0.86, 0.45};
    // Listed from tail to head, since a later segment is painted over the one before. Neighbouring
    // centres are 0.32 to 0.34 s apart and the radius is 0.26 s, so the circles overlap and the
    // body has no gaps.
    const double segs[][2] = {{0.62, 0.35}, {0.32, 0.2}, {0.02, 0.3}, {-0.28, 0.18}};
    for (const auto& g : segs) {
        cairo_arc(cr, cx + s * g[0], cy + s * g[1], s * 0.26, 0, 2 * M_PI);
        fillOutline(cr, body, cy + s * (g[1] - 0.26), cy + s * (g[1] + 0.26), lw);
        dot(cr, cx + s * g[0], cy + s * (g[1] + 0.05), s * 0.07, pal::butter);
        // Little feet.
        roundedRect(cr, cx + s * (g[0] - 0.05), cy + s * (g[1] + 0.22), s * 0.1, s * 0.12, s * 0.04);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
    const double hx = cx - s * 0.55, hy = cy - s * 0.12;
    // The feelers come before the head, which then hides their lower ends: they start about 0.28 s
    // from the head's centre and its radius is 0.32 s.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, hx + side * s * 0.12, hy - s * 0.25);
        cairo_line_to(cr, hx + side * s * 0.2, hy - s * 0.55);
        strokeOutline(cr, lw);
        dot(cr, hx + side * s * 0.2, hy - s * 0.55, s * 0.07, pal::coral);
    }
    cairo_arc(cr, hx, hy, s * 0.32, 0, 2 * M_PI);
    fillOutline(cr, Rgb{0.75, 0.92, 0.5}, hy - s * 0.32, hy + s * 0.32, lw);
    cuteEye(cr, hx - s * 0.12, hy - s * 0.04, s * 0.07);
    cuteEye(cr, hx + s * 0.1, hy - s * 0.04, s * 0.07);
    dot(cr, hx - s * 0.2, hy + s * 0.12, s * 0.06, pal::pink);
    cairo_arc(cr, hx, hy + s * 0.08, s * 0.08, 0.3, M_PI - 0.3);
    strokeOutline(cr, lw * 0.8);
}

void drawDeepSeaFish(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.07);
    const Rgb body{0.62, 0.6, 0.88};
    // Tail.
    cairo_move_to(cr, cx + s * 0.45, cy);
    // The tail's point at 0.45 s lies inside the body, which reaches 0.53 s and is painted next,
    // so the joint is covered.
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.85, cy + s * 0.35);
    cairo_close_path(cr);
    fillOutline(cr, body.shade(-0.1), cy - s * 0.35, cy + s * 0.35, lw);
    ellipse(cr, cx - s * 0.05, cy + s * 0.05, s * 0.58, s * 0.45);
    fillOutline(cr, body, cy - s * 0.4, cy + s * 0.5, lw);
    // The lantern on its stalk.
    cairo_move_to(cr, cx - s * 0.25, cy - s * 0.36);
    cairo_curve_to(cr, cx - s * 0.25, cy - s * 0.8, cx - s * 0.6, cy - s * 0.85, cx - s * 0.7, cy - s * 0.6);
    strokeOutline(cr, lw);
    // The wide translucent circle is the glow and must come first. The solid lamp of radius 0.12 s
    // goes over its middle and also covers the end of the stalk.
    cairo_arc(cr, cx - s * 0.7, cy - s * 0.55, s * 0.2, 0, 2 * M_PI);
    setColor(cr, pal::butter, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, cx - s * 0.7, cy - s * 0.55, s * 0.12, 0, 2 * M_PI);
    fillOutline(cr, pal::gold, cy - s * 0.67, cy - s * 0.43, lw * 0.8);
    // Mouth with little teeth.
    cairo_move_to(cr, cx - s * 0.62, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.45, cy + s * 0.3, cx - s * 0.3, cy + s * 0.3, cx - s * 0.2, cy + s * 0.2);
    strokeOutline(cr, lw);
    // Filling uses up the path but keeps the colour, so white is set once for the three teeth.
    // Each has two drawn sides, and the fill closes the third.
    setColor(cr, pal::white);
    for (double t : {-0.5, -0.38, -0.27}) {
        cairo_move_to(cr, cx + s * t, cy + s * 0.22);
        cairo_line_to(cr, cx + s * (t + 0.05), cy + s * 0.12);
        cairo_line_to(cr, cx + s * (t + 0.1), cy + s * 0.22);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx - s * 0.22, cy - s * 0.1, s * 0.13, 0, 2 * M_PI);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cuteEye(cr, cx - s * 0.24, cy - s * 0.1, s * 0.08);
    speckle(cr, cx, cy - s * 0.1, s * 0.4, s * 0.4, 6, s * 0.03, s * 0.06, pal::white, 0.7, 11);
}

void drawGoldLeaf(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.06);
    // A row holds the flake's x and y offset, its half size and its rotation, the first three as
    // fractions of s. The last row is painted on top.
    const double flakes[][4] = {{-0.35, 0.2, 0.42, -0.3}, {0.3, 0.25, 0.38, 0.4}, {0.0, -0.25, 0.46, 0.15}};
    for (const auto& f : flakes) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * f[0], cy + s * f[1]);
        cairo_rotate(cr, f[3]);
        const double r = s * f[2];
        cairo_move_to(cr, -r, -r * 0.8);
        cairo_line_to(cr, r * 0.7, -r);
        cairo_line_to(cr, r, r * 0.6);
        cairo_line_to(cr, r * 0.2, r * 0.9);
        cairo_line_to(cr, -r * 0.9, r * 0.7);
        cairo_close_path(cr);
        // The gradient is given in the flake's own turned coordinates, so the shading tilts with
        // it. The sparkles after the loop are placed from cx and cy again and need the restored
        // transform.
        fillGradient(cr, Rgb{1.0, 0.93, 0.55}, Rgb{0.9, 0.68, 0.2}, -r, r);
        strokeOutline(cr, lw, Rgb{0.6, 0.42, 0.15});
        cairo_move_to(cr, -r * 0.5, -r * 0.4);
        cairo_line_to(cr, r * 0.3, -r * 0.6);
        setColor(cr, pal::white, 0.8);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    drawSparkle(cr, cx + s * 0.6, cy - s * 0.55, s * 0.22, pal::white);
    drawSparkle(cr, cx - s * 0.65, cy - s * 0.4, s * 0.14, pal::white);
}

void drawSweets(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(1.5, s * 0.07);
    // A stick snack behind.
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.15, cy - s * 0.1);
    cairo_rotate(cr, -0.8);
    roundedRect(cr, -s * 0.7, -s * 0.14, s * 1.4, s * 0.28, s * 0.12);
    fillOutline(cr, pal::butter, -s * 0.14, s * 0.14, lw);
    for (double x : {-0.45, -0.15, 0.15, 0.45}) {
        cairo_move_to(cr, s * x, -s * 0.14);
        cairo_line_to(cr, s * (x + 0.1), s * 0.14);
    }
    setColor(cr, pal::coral);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A wrapped candy in front.
    const double ccx = cx - s * 0.1, ccy = cy + s * 0.35;
    // The wrapper's twisted ends start 0.25 s from the candy's middle, inside its half width of
    // 0.32 s. Painting the candy afterwards hides where they begin.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, ccx + side * s * 0.25, ccy);
        cairo_line_to(cr, ccx + side * s * 0.65, ccy - s * 0.25);
        cairo_line_to(cr, ccx + side * s * 0.6, ccy + s * 0.25);
        cairo_close_path(cr);
        fillOutline(cr, pal::pink, ccy - s * 0.25, ccy + s * 0.25, lw);
    }
    ellipse(cr, ccx, ccy, s * 0.32, s * 0.26);
    fillOutline(cr, pal::pink.shade(-0.05), ccy - s * 0.26, ccy + s * 0.26, lw);
    // The height follows x, so the dots form a slanting row: x = -0.12 gives about -0.07 and x =
    // 0.2 gives 0.06.
    for (double x : {-0.12, 0.05, 0.2})
        dot(cr, ccx + s * x, ccy + s * (x * 0.4 - 0.02), s * 0.05, pal::white);
}

// Unlike the foods, a ticket is placed by its top left corner and its size. Line widths, dashes
// and lettering follow the height h.
void drawGymTicket(cairo_t* cr, double x, double y, double w, double h) {
    const double lw = std::max(1.5, h * 0.06);
    const double notch = h * 0.16;
    cairo_new_sub_path(cr);
    roundedRect(cr, x, y, w, h, h * 0.12);
    cairo_new_sub_path(cr);
    // This arc bulges into the card from the left edge. Under the even-odd rule the half disc is
    // counted twice and stays unpainted, which makes the notch: at h = 60 it is 9.6 deep. The rule
    // is part of the drawing state, so it is set back for later fills.
    cairo_arc_negative(cr, x, y + h / 2, notch, M_PI / 2, -M_PI / 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillGradient(cr, Rgb{1.0, 0.92, 0.5}, Rgb{0.93, 0.7, 0.2}, y, y + h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeOutline(cr, lw, Rgb{0.55, 0.38, 0.12});
    roundedRect(cr, x + w * 0.1, y + h * 0.14, w * 0.82, h * 0.72, h * 0.08);
    setColor(cr, Rgb{0.7, 0.5, 0.15}, 0.8);
    const double dash[] = {h * 0.08, h * 0.06};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    // A dash pattern stays in force until it is changed, so without this the strokes that follow
    // would be broken up as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawDumbbell(cr, x + w * 0.3, y + h * 0.5, h * 0.28);
    TextStyle t;
    t.size = h * 0.34;
    t.fill = Rgb{0.55, 0.35, 0.08};
    t.stroke = pal::white;
    t.strokeWidth = h * 0.03;
    drawText(cr, "GYM", x + w * 0.66, y + h * 0.5, t, w * 0.42);
}

void drawMealTicket(cairo_t* cr, double x, double y, double w, double h, const std::string& word) {
    const double lw = std::max(1.5, h * 0.06);
    const double notch = h * 0.18;
    roundedRect(cr, x, y, w, h, h * 0.14);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y + h / 2, notch, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w, y + h / 2, notch, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillGradient(cr, Rgb{1.0, 0.86, 0.78}, Rgb{0.98, 0.62, 0.58}, y, y + h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The fill leaves its path behind. It is dropped and the card is traced afresh so that the
    // outline follows the card alone and not the two circles.
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, h * 0.14);
    strokeOutline(cr, lw);
    // The dashed line at 0.28 w splits off a stub. The paw is placed at 0.14 w, the stub's middle,
    // and the word at 0.63 w, close to the middle of the rest.
    cairo_move_to(cr, x + w * 0.28, y + h * 0.12);
    cairo_line_to(cr, x + w * 0.28, y + h * 0.88);
    setColor(cr, pal::white, 0.9);
    const double dash[] = {h * 0.08, h * 0.07};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    pawPrint(cr, x + w * 0.14, y + h * 0.52, h * 0.32, pal::white, 0.95);
    TextStyle t;
    t.size = h * 0.5;
    t.fill = Rgb{0.6, 0.22, 0.2};
    t.stroke = pal::white;
    t.strokeWidth = h * 0.05;
    drawText(cr, word, x + w * 0.63, y + h * 0.52, t, w * 0.62);
}

// Fills the map that drawInto searches by file name. The drawers outlive this call and its local
// tables, so the lambdas copy what they need from a row instead of referring to it. Adding a
// picture means adding its key here, and a key used again replaces the earlier drawer.
void addItemArt(DrawerMap& d) {
    using Fn = void (*)(cairo_t*, double, double, double);
    // Sheet frames: the food alone on a clear background.
    const Fn foods[] = {drawMeat,        drawFrog,     drawCabbage, drawCaterpillar,
                        drawDeepSeaFish, drawGoldLeaf, drawSweets};
    // The position in the table becomes the number in the file name, so reordering the foods would
    // change which picture a name shows. The bound must follow the table's length.
    for (int i = 0; i < 7; ++i) {
        const Fn fn = foods[i];
        d["food" + std::to_string(i) + ".png"] = [fn](cairo_t* cr, double w, double h) {
            // In a 100 by 100 frame s is 44. The end of the meat's bone, about 1.02 s from the
            // centre, then lies about 45 from the middle and stays inside the frame.
            fn(cr, w / 2, h / 2, std::min(w, h) * 0.44);
        };
    }
    // Registered apart from the loop because a ticket takes a corner and a size, which does not
    // fit the foods' signature. It leaves 6 percent free at the sides and 20 percent above and
    // below.
    d["food7.png"] = [](cairo_t* cr, double w, double h) {
        drawGymTicket(cr, w * 0.06, h * 0.2, w * 0.88, h * 0.6);
    };

    // Shop items: the same foods on a round plate.
    const struct {
        const char* name;
        Fn fn;
        Rgb plateColor;
    } items[] = {{"sh_niku.png", drawMeat, pal::peach},
                 {"sh_imomushi.png", drawCaterpillar, pal::mint},
                 {"sh_cabetu.png", drawCabbage, pal::mint},
                 {"sh_kaeru.png", drawFrog, pal::sky},
                 {"sh_shinkaigyo.png", drawDeepSeaFish, pal::sky},
                 {"sh_kinpaku.png", drawGoldLeaf, pal::butter},
                 {"sh_dagashi.png", drawSweets, pal::pink}};
    for (const auto& item : items) {
        const Fn fn = item.fn;
        const Rgb c = item.plateColor;
        d[item.name] = [fn, c](cairo_t* cr, double w, double h) {
            plate(cr, w, h, c);
            // The extra 1 follows the plate's lowered centre, and the smaller scale leaves a rim:
            // at 80 by 80, s is 28.8 on a plate of radius 37.
            fn(cr, w / 2, h / 2 + 1, std::min(w, h) * 0.36);
        };
    }
    // Sets: the three premium foods together, bigger with each set.
    const struct {
        const char* name;
        Rgb plateColor;
        int heap;
    } sets[] = {{"sh_oyatu.png", pal::pink, 0},
                {"sh_otanosimi.png", pal::lavender, 1},
                {"sh_megamori.png", pal::gold, 2}};
    for (const auto& set : sets) {
        const Rgb c = set.plateColor;
        const int heap = set.heap;
        d[set.name] = [c, heap](cairo_t* cr, double w, double h) {
            plate(cr, w, h, c);
            const double s = std::min(w, h);
            // The heap number picks the picture: 1 is the gift box, which returns early, while 0
            // and 2 share the bowl code below.
            if (heap == 1) {
                // A gift box with the foods peeking out.
                drawDeepSeaFish(cr, w * 0.36, h * 0.36, s * 0.18);
                drawSweets(cr, w * 0.64, h * 0.34, s * 0.17);
                roundedRect(cr, w * 0.2, h * 0.48, w * 0.6, h * 0.34, 4);
                fillOutline(cr, pal::lavender, h * 0.48, h * 0.82, 2);
                cairo_rectangle(cr, w * 0.46, h * 0.48, w * 0.08, h * 0.34);
                setColor(cr, pal::coral);
                cairo_fill(cr);
                heartPath(cr, w * 0.5, h * 0.47, s * 0.16);
                setColor(cr, pal::coral);
                cairo_fill(cr);
                return;
            }
            // A bowl, heaped higher for the mega set.
            const double top = heap == 2 ? 0.2 : 0.34;
            drawGoldLeaf(cr, w * 0.5, h * top, s * 0.15);
            drawDeepSeaFish(cr, w * 0.36, h * (top + 0.16), s * 0.17);
            drawSweets(cr, w * 0.64, h * (top + 0.16), s * 0.16);
            cairo_move_to(cr, w * 0.14, h * 0.56);
            cairo_curve_to(cr, w * 0.18, h * 0.9, w * 0.82, h * 0.9, w * 0.86, h * 0.56);
            cairo_close_path(cr);
            fillOutline(cr, heap == 2 ? pal::coral : pal::sky, h * 0.56, h * 0.85, 2);
            if (heap == 2) drawSparkle(cr, w * 0.82, h * 0.22, s * 0.1, pal::white);
        };
    }
    // Gold gym ticket packs: a fan of tickets with the count on a tag.
    const struct {
        const char* name;
        const char* count;
        int tickets;
    } packs[] = {{"sh_goldTicket.png", "×3", 1},
                 {"sh_goldTicket_motto.png", "×10", 2},
                 {"sh_goldTicket_sugoi.png", "×20", 3},
                 {"sh_goldTicket_tyou.png", "×50", 4}};
    for (const auto& pack : packs) {
        const std::string count = pack.count;
        const int n = pack.tickets;
        // A wide, low card rather than a round plate: on the gym page the
        // picture stands 10 further left, right under the start of the name.
        d[pack.name] = [count, n](cairo_t* cr, double w, double h) {
            card(cr, w, h, n == 4 ? pal::coral : pal::butter);
            // Counts down so that ticket 0 is painted last and lies on top.
            for (int i = n - 1; i >= 0; --i) {
                cairo_save(cr);
                cairo_translate(cr, w * 0.4, h * 0.46);
                // Spreads the fan evenly around level: 4 tickets get 0.18, 0.06, -0.06 and -0.18,
                // and a single one gets 0. Dividing by 2.0 keeps the half steps that whole numbers
                // would lose.
                cairo_rotate(cr, (i - (n - 1) / 2.0) * 0.12);
                // The offsets are half the ticket's size, so its middle sits on the turning point.
                // The save and restore around it stop one ticket's shift and turn from adding to
                // the next.
                drawGymTicket(cr, -w * 0.32, -h * 0.27, w * 0.64, h * 0.54);
                cairo_restore(cr);
            }
            // The tag goes over the tickets, which reach about 0.72 w while it starts at 0.6 w.
            // The count is placed at the tag's middle: 0.6 + 0.36 / 2 = 0.78 across and 0.54 +
            // 0.38 / 2 = 0.73 down.
            roundedRect(cr, w * 0.6, h * 0.54, w * 0.36, h * 0.38, h * 0.14);
            fillOutline(cr, pal::white, h * 0.54, h * 0.92, 1.5);
            TextStyle t;
            t.size = h * 0.3;
            t.fill = pal::red;
            drawText(cr, count, w * 0.78, h * 0.73, t, w * 0.33);
            if (n >= 3) drawSparkle(cr, w * 0.1, h * 0.22, h * 0.14, pal::white);
        };
    }
    // The two extra dogs: a first-form puppy in the sky and on the sand.
    const struct {
        const char* name;
        Rgb plateColor;
        bool sky;
    } dogs[] = {{"sh_wanko.png", pal::sky, true}, {"sh_wanko2.png", pal::sand, false}};
    for (const auto& dog : dogs) {
        const Rgb c = dog.plateColor;
        const bool sky = dog.sky;
        d[dog.name] = [c, sky](cairo_t* cr, double w, double h) {
            plate(cr, w, h, c);
            // The cloud or sand is painted before the dog so that the dog stands in front of it.
            if (sky) {
                cloudPath(cr, w * 0.5, h * 0.78, w * 0.7, h * 0.2);
                setColor(cr, pal::white);
                cairo_fill(cr);
            } else {
                cairo_move_to(cr, w * 0.1, h * 0.8);
                cairo_curve_to(cr, w * 0.35, h * 0.6, w * 0.6, h * 0.65, w * 0.92, h * 0.78);
                cairo_line_to(cr, w * 0.8, h * 0.92);
                cairo_line_to(cr, w * 0.2, h * 0.92);
                cairo_close_path(cr);
                setColor(cr, pal::sand.shade(-0.15));
                cairo_fill(cr);
            }
            cairo_save(cr);
            // drawDog takes a size but no position, so the origin is moved instead. The dog's box
            // then spans 0.1 to 0.9 of the width and 0.14 to 0.86 of the height.
            cairo_translate(cr, w * 0.1, h * 0.14);
            drawDog(cr, "1", DogPose::Stand, w * 0.8, h * 0.72);
            cairo_restore(cr);
        };
    }
    // The small ticket keeps clear of its picture's edges all round: shop names end
    // close to its left, prices start close to its right, and in the count dialog
    // the name line stands just above it.
    d["sh_foodTicket.png"] = [](cairo_t* cr, double w, double h) {
        // The margins are fixed units, not fractions: 8 at the left and top, 10 at the right and 7
        // at the bottom. The picture must therefore be wider than 18 and higher than 15.
        drawMealTicket(cr, 8, 8, w - 18, h - 15, "食");
    };
    d["sh_foodTicketBig.png"] = [](cairo_t* cr, double w, double h) {
        drawMealTicket(cr, 3, 3, w - 6, h - 7, "食けん");
    };
    d["star.png"] = [](cairo_t* cr, double w, double h) {
        // White so the emitter's colours tint it; a soft glow around it.
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        // The glow fades to clear at half the width. Beyond that radius the gradient continues its
        // last colour, so painting the whole surface leaves the corners clear.
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this gives up just the one from
        // creation.
        cairo_pattern_destroy(glow);
        starPath(cr, w / 2, h / 2 + 2, w * 0.44, w * 0.2, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    };
}

}  // namespace assetgen
