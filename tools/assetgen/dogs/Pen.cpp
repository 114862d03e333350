/*
 * Builds cairo paths and paints them. The shape methods only add closed subpaths to the current
 * path, so several can be combined before fill(), stroke() or outlined() paints and clears it.
 * blob() and tube() instead take functions that trace a path, because they need the same path more
 * than once.
 */
#include "tools/assetgen/dogs/Pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

void Pen::circle(double x, double y, double r) const {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x, y, r, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr_);
}

// The matrix is put back before anything is stroked, so the outline keeps an even width instead of
// stretching with the radii. Neither radius may be zero, since cairo rejects a scale that cannot
// be inverted.
void Pen::ellipse(double x, double y, double rx, double ry, double angle) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, angle);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr_);
    cairo_set_matrix(cr_, &m);
}

void Pen::capsule(double x1, double y1, double r1, double x2, double y2, double r2) const {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double d = std::hypot(dx, dy);
    if (d <= std::abs(r1 - r2) + 1e-9) {
        // One circle holds the other: the union is the bigger circle.
        if (r1 >= r2) {
            circle(x1, y1, r1);
        } else {
            circle(x2, y2, r2);
        }
        return;
    }
    const double a = std::atan2(dy, dx);
    // Angle from the axis to the points where the common tangents touch. For radii 3 and 2 at
    // distance 2 it is acos(0.5) = 60 degrees, so the arcs span 240 and 120 degrees; cairo joins
    // them with the straight sides.
    const double phi = std::acos(std::clamp((r1 - r2) / d, -1.0, 1.0));
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x1, y1, r1, a + phi, a + 2.0 * std::numbers::pi - phi);
    cairo_arc(cr_, x2, y2, r2, a - phi, a + phi);
    cairo_close_path(cr_);
}

void Pen::roundRect(double x, double y, double w, double h, double r) const {
    // A 10 by 4 box asked for radius 3 gets 2, so the corner arcs never overlap.
    r = std::min({r, w / 2.0, h / 2.0});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2.0, 0.0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0.0, pi / 2.0);
    cairo_arc(cr_, x + r, y + h - r, r, pi / 2.0, pi);
    cairo_arc(cr_, x + r, y + r, r, pi, 1.5 * pi);
    cairo_close_path(cr_);
}

void Pen::polygon(std::initializer_list<double> xy) const {
    cairo_new_sub_path(cr_);
    const double* p = xy.begin();
    // Takes x, y pairs; a leftover single number is ignored.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        cairo_line_to(cr_, p[i], p[i + 1]);
    }
    cairo_close_path(cr_);
}

void Pen::fill(Rgb c, double alpha) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_fill(cr_);
}

void Pen::stroke(Rgb c, double width, double alpha) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
}

void Pen::outlined(Rgb fillColour, Rgb line) const {
    cairo_set_source_rgb(cr_, fillColour.r, fillColour.g, fillColour.b);
    cairo_fill_preserve(cr_);
    stroke(line, outline_);
}

// With an outline of 1 the stroke is 2 wide and the fills cover the inner half, leaving 1 outside
// the joined shape.
void Pen::blob(std::initializer_list<std::function<void()>> parts, Rgb fillColour, Rgb line) const {
    // Every part's outline first, then every fill over the inner halves of those outlines.
    for (const auto& part : parts) {
        part();
        stroke(line, outline_ * 2.0);
    }
    for (const auto& part : parts) {
        part();
        fill(fillColour);
    }
}

void Pen::tube(const std::function<void()>& path, double width, Rgb fillColour, Rgb line) const {
    path();
    stroke(line, width + outline_ * 2.0);
    path();
    stroke(fillColour, width);
}

}  // namespace assetgen
