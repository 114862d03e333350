#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>

#include "tools/assetgen/dogs/Rgb.h"

namespace assetgen {

// Path and paint helpers over a cairo context for the rounded, outlined picture-book look.
// Path functions add a closed sub-path to the current path; paint functions consume it.
class Pen {
  public:
    Pen(cairo_t* cr, double outlineWidth) : cr_(cr), outline_(outlineWidth) {}

    cairo_t* cr() const { return cr_; }
    double outlineWidth() const { return outline_; }

    void circle(double x, double y, double r) const;
    void ellipse(double x, double y, double rx, double ry, double angle = 0.0) const;
    // Two circles joined by their outer tangents: a limb, a neck, a tapering tail.
    void capsule(double x1, double y1, double r1, double x2, double y2, double r2) const;
    void roundRect(double x, double y, double w, double h, double r) const;
    void polygon(std::initializer_list<double> xy) const;

    void fill(Rgb c, double alpha = 1.0) const;
    void stroke(Rgb c, double width, double alpha = 1.0) const;
    // Fills the current path and draws the outline round it.
    void outlined(Rgb fill, Rgb line) const;
    // Several shapes painted as one: a single outline round their union, no seams inside.
    void blob(std::initializer_list<std::function<void()>> parts, Rgb fill, Rgb line) const;
    // A thick stroke along an open path with an outline round it (tails, straps, ribbons).
    void tube(const std::function<void()>& path, double width, Rgb fill, Rgb line) const;

    void save() const { cairo_save(cr_); }
    void restore() const { cairo_restore(cr_); }

  private:
    cairo_t* cr_;
    double outline_;
};

// Saves the context state for the lifetime of a scope.
class PenState {
  public:
    explicit PenState(const Pen& pen) : pen_(pen) { pen_.save(); }
    ~PenState() { pen_.restore(); }
    PenState(const PenState&) = delete;
    PenState& operator=(const PenState&) = delete;

  private:
    const Pen& pen_;
};

}  // namespace assetgen
