#pragma once

// The drawing kit behind every non-dog picture: one picture-book style of
// pastel fills, soft vertical gradients, a warm dark outline, rounded shapes
// and the rounded Japanese face for every word.

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
    // Mixed towards white (t > 0) or black (t < 0) by |t|.
    Rgb shade(double t) const;
    Rgb mix(const Rgb& o, double t) const;
};

namespace pal {
inline constexpr Rgb ink{0.36, 0.24, 0.18};  // outline and dark text
inline constexpr Rgb cream{1.00, 0.97, 0.89};
inline constexpr Rgb paper{1.00, 0.99, 0.95};
inline constexpr Rgb pink{0.98, 0.72, 0.78};
inline constexpr Rgb peach{1.00, 0.82, 0.64};
inline constexpr Rgb butter{1.00, 0.91, 0.60};
inline constexpr Rgb mint{0.70, 0.90, 0.76};
inline constexpr Rgb leaf{0.56, 0.80, 0.47};
inline constexpr Rgb sky{0.72, 0.87, 0.97};
inline constexpr Rgb blue{0.45, 0.67, 0.90};
inline constexpr Rgb lavender{0.83, 0.77, 0.95};
inline constexpr Rgb coral{0.96, 0.58, 0.50};
inline constexpr Rgb red{0.90, 0.36, 0.33};
inline constexpr Rgb gold{0.98, 0.80, 0.28};
inline constexpr Rgb brown{0.74, 0.52, 0.36};
inline constexpr Rgb sand{0.96, 0.86, 0.64};
inline constexpr Rgb grey{0.78, 0.76, 0.74};
inline constexpr Rgb white{1, 1, 1};
}  // namespace pal

// The font family every word is set in (copied into the assets as "nukamiso").
inline constexpr const char* kFontFamily = "MotoyaLMaru";

// A small deterministic generator for texture (never seeded from the clock).
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [0, 1).
    double next();
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    uint32_t state_;
};

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a vertical gradient from `top` (at y0) to
// `bottom` (at y1) and keeps the path.
void fillGradient(cairo_t* cr, const Rgb& top, const Rgb& bottom, double y0, double y1);
// Fills the current path with a soft gradient of `c` between y0 and y1, then outlines it.
void fillOutline(cairo_t* cr, const Rgb& c, double y0, double y1, double line);
// Adds an ellipse to the path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Strokes the current path with the outline colour and round joins, then clears it.
void strokeOutline(cairo_t* cr, double width, const Rgb& c = pal::ink);
// A blurred-looking shadow: a few widening translucent copies of a rounded rect.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.18);

// A rounded badge: soft shadow, gradient fill, inner shine and outline.
void badge(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base,
           double outline = 3.0);
// A rounded card of paper with a dashed stitch inside its edge.
void paperCard(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base,
               bool stitched = true);

struct TextStyle {
    double size = 24;  // pixel size
    Rgb fill = pal::ink;
    Rgb stroke = pal::white;   // outline around the letters
    double strokeWidth = 0;    // 0: no outline
    double lineSpacing = 1.0;  // multiple of the natural line height
};

// Sets `text` (lines separated by '\n') centred on (cx, cy); shrinks it to fit
// `maxWidth` when that is positive. Returns the width drawn.
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style,
                double maxWidth = 0);
// Left-aligned text whose first line's middle sits at (x, cy).
void drawTextLeft(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style);
// A word on a button: dark letters with a white rim, shrunk to fit.
void buttonWord(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                const Rgb& fill = pal::ink);

// Shapes (paths only unless they say they paint).
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void cloudPath(cairo_t* cr, double cx, double cy, double w, double h);
// A paw print, painted in `c`.
void pawPrint(cairo_t* cr, double cx, double cy, double size, const Rgb& c, double alpha = 1.0);
// A painted five-point star with outline.
void paintStar(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double outline = 2.0);
// Scattered soft dots over a rectangle (paper grain, grass, sand).
void speckle(cairo_t* cr, double x, double y, double w, double h, int count, double rMin, double rMax,
             const Rgb& c, double alpha, uint32_t seed);

}  // namespace assetgen
