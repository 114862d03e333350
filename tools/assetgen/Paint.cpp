/*
 * Adds shapes, gradients, outlines, cards and Pango text to a cairo context that the caller owns.
 * Path builders such as roundedRect, ellipse and starPath append to the current path; fillGradient
 * paints it and keeps it, and strokeOutline paints and clears it, so the usual order is path,
 * gradient, outline. Cards and badges chain these steps, and drawText measures a layout before
 * painting it. The context's path, source colour and line settings are the shared state, and many
 * helpers leave them changed, so set your own before painting directly.
 */
#include "tools/assetgen/Paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

// The sign picks the target and the size is the weight: a channel of 0.8 with t = -0.25 becomes
// 0.8 + (0 - 0.8) * 0.25 = 0.6.
Rgb Rgb::shade(double t) const {
    const Rgb target = t >= 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0};
    return mix(target, std::fabs(t));
}

// Interpolates each channel: t = 0 gives this colour and t = 1 gives `o`. Nothing is clamped, so t
// outside 0 to 1 overshoots.
Rgb Rgb::mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

double Rng::next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dropping 8 bits leaves 24, and dividing by 2^24 keeps the largest result, 16777215 /
    // 16777216, below 1.
    return (state_ >> 8) / 16777216.0;
}

void setColor(cairo_t* cr, const Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that opposite arcs cannot cross: w 100, h 20, r
    // 30 gives 10, a pill.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the previous point to the first arc. It
    // also lets several rectangles share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillGradient(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this drops just the local one; the
    // gradient stays set as the source.
    cairo_pattern_destroy(p);
}

void strokeOutline(cairo_t* cr, double width, const Rgb& c) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// y0 and y1 place the gradient and do not limit the fill, so parts of the path beyond them take
// the nearer end colour.
void fillOutline(cairo_t* cr, const Rgb& c, double y0, double y1, double line) {
    fillGradient(cr, c.shade(0.35), c.shade(-0.08), y0, y1);
    strokeOutline(cr, line);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring the matrix before painting leaves the path in place but keeps the stroke evenly
    // wide. Both radii must be non-zero, since a zero scale puts the context into an error state.
    cairo_restore(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    for (int i = 3; i >= 1; --i) {
        // Grows by 4.5, 3 and then 1.5. With the shift of (1, 4) the widest copy reaches 8.5 below
        // the rectangle and 5.5 to its right, so leave that much margin. The copies overlap, which
        // makes the middle darkest.
        const double g = i * 1.5;
        roundedRect(cr, x - g + 1, y - g + 4, w + 2 * g, h + 2 * g, r + g);
        setColor(cr, pal::ink, alpha / 3);
        cairo_fill(cr);
    }
}

void badge(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base, double outline) {
    softShadow(cr, x, y, w, h, r);
    roundedRect(cr, x, y, w, h, r);
    fillGradient(cr, base.shade(0.35), base.shade(-0.06), y, y + h);
    // fillGradient kept the body's path; left in place, it would be filled again with the shine.
    cairo_new_path(cr);
    // Shine across the top third.
    cairo_save(cr);
    roundedRect(cr, x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.36, std::max(2.0, r * 0.7));
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, y + h * 0.07, 0, y + h * 0.43);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.65);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    // The shine's fill cleared the path, so the body is traced again, and the outline goes on last
    // to stay crisp.
    roundedRect(cr, x, y, w, h, r);
    strokeOutline(cr, outline);
}

void paperCard(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base,
               bool stitched) {
    softShadow(cr, x, y, w, h, r, 0.22);
    roundedRect(cr, x, y, w, h, r);
    fillGradient(cr, base.shade(0.5), base, y, y + h);
    cairo_new_path(cr);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    // Cuts off dots that would spill over the rounded edge. The clip lasts until the restore, so
    // the stitch and the outline are not cut.
    cairo_clip(cr);
    // One dot per 900 square pixels, so 300 by 150 gets 50. The seed comes from the size, which
    // gives equal-sized cards the same grain.
    speckle(cr, x, y, w, h, static_cast<int>(w * h / 900), 0.8, 2.2, base.shade(-0.25), 0.18,
            static_cast<uint32_t>(w * 7 + h));
    cairo_restore(cr);
    if (stitched) {
        // 8% of the shorter side, at most 10: a card 100 high gets 8.
        const double inset = std::min(10.0, std::min(w, h) * 0.08);
        roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(2.0, r - inset));
        const double dash[] = {7, 6};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, base.shade(-0.3), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Dashing is context state; without this reset the outline below would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    roundedRect(cr, x, y, w, h, r);
    strokeOutline(cr, 4);
}

namespace {

// Builds a layout that the caller must release with g_object_unref. Hinting is off so that text
// width scales almost evenly with size, which the shrinking in drawText relies on.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, bool centred) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout has to be told that its context's font options changed, or it may keep earlier
    // measurements.
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, kFontFamily);
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    if (style.lineSpacing != 1.0)
        pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

void paintLayout(cairo_t* cr, PangoLayout* layout, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    if (style.strokeWidth > 0) {
        setColor(cr, style.stroke);
        // A stroke is centred on the letter's edge and the fill then covers its inner half, so a
        // rim of 4 needs a line of 8. Stroking after the fill would thin the letters.
        cairo_set_line_width(cr, style.strokeWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style,
                double maxWidth) {
    TextStyle s = style;
    PangoLayout* layout = makeLayout(cr, text, s, true);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (maxWidth > 0 && logical.width > maxWidth) {
        // Size and rim shrink by one ratio: 200 wide at size 40 with maxWidth 150 becomes size 30.
        // The new layout is measured again for centring. Empty text has width 0 and never reaches
        // this division.
        s.size = style.size * maxWidth / logical.width;
        s.strokeWidth = style.strokeWidth * maxWidth / logical.width;
        g_object_unref(layout);
        layout = makeLayout(cr, text, s, true);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
    }
    // The logical box may not start at the layout's origin, so its offset is subtracted as well.
    // The rim is not part of the measured width.
    paintLayout(cr, layout, cx - logical.width / 2.0 - logical.x, cy - logical.height / 2.0 - logical.y, s);
    g_object_unref(layout);
    return logical.width;
}

void drawTextLeft(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr, text, style, false);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    const int lines = pango_layout_get_line_count(layout);
    // Uses the average line height: two lines in 60 pixels give 30, so the layout starts 15 above
    // cy and later lines run downwards.
    const double lineHeight = logical.height / std::max(1, lines);
    paintLayout(cr, layout, x, cy - lineHeight / 2.0, style);
    g_object_unref(layout);
}

void buttonWord(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                const Rgb& fill) {
    TextStyle s;
    s.size = size;
    s.fill = fill;
    s.stroke = pal::white;
    // The rim is 12% of the size but at least 2: size 26 gives 3.12, size 10 gives 2. drawText can
    // still thin it when the word is shrunk.
    s.strokeWidth = std::max(2.0, size * 0.12);
    drawText(cr, text, cx, cy, s, maxWidth);
}

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, starting at the top when rotation
        // is 0; five points make ten corners 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? rOuter : rInner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double cx, double cy, double w, double h) {
    const double bumps[][3] = {
        {-0.32, 0.12, 0.26}, {-0.1, -0.12, 0.34}, {0.18, -0.05, 0.3}, {0.36, 0.14, 0.22}, {0.0, 0.18, 0.3}};
    // Each row holds a centre offset and a radius as fractions of the size. The ellipses share one
    // path, so a single translucent fill covers their overlaps evenly, whereas a stroke would show
    // the inner arcs.
    for (const auto& b : bumps) {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + b[0] * w, cy + b[1] * h);
        cairo_scale(cr, w * b[2], h * b[2] * 1.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
}

void pawPrint(cairo_t* cr, double cx, double cy, double size, const Rgb& c, double alpha) {
    setColor(cr, c, alpha);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + size * 0.12);
    cairo_scale(cr, size * 0.30, size * 0.25);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Filling each part separately leaves the path empty, so that the next arc is not joined to it
    // by a line. The path must be empty on entry for the same reason.
    cairo_fill(cr);
    const double toes[][2] = {{-0.34, -0.2}, {-0.12, -0.4}, {0.12, -0.4}, {0.34, -0.2}};
    for (const auto& t : toes) {
        cairo_arc(cr, cx + t[0] * size, cy + t[1] * size, size * 0.11, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void paintStar(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double outline) {
    starPath(cr, cx, cy, r, r * 0.48, 5);
    fillGradient(cr, c.shade(0.4), c.shade(-0.05), cy - r, cy + r);
    if (outline > 0) {
        strokeOutline(cr, outline);
    } else {
        // fillGradient keeps the star's path, which would otherwise leak into the caller's next
        // shape.
        cairo_new_path(cr);
    }
}

void speckle(cairo_t* cr, double x, double y, double w, double h, int count, double rMin, double rMax,
             const Rgb& c, double alpha, uint32_t seed) {
    Rng rng(seed);
    setColor(cr, c, alpha);
    for (int i = 0; i < count; ++i) {
        const double px = x + rng.next() * w;
        const double py = y + rng.next() * h;
        const double r = rng.range(rMin, rMax);
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    }
    // One fill for all the dots, so overlapping ones do not darken. Centres stay inside the
    // rectangle, but a dot can stick out by up to rMax.
    cairo_fill(cr);
}

}  // namespace assetgen
