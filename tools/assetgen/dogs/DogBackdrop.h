#pragma once

#include <cairo.h>

#include <cstdint>

#include "tools/assetgen/dogs/DogLook.h"
#include "tools/assetgen/dogs/DogPainter.h"
#include "tools/assetgen/dogs/Pen.h"

namespace assetgen {

// The settings a form is shown in: the evolution medallion and the collection-book tiles.
class DogBackdrop {
  public:
    static void evolutionPicture(cairo_t* cr, const DogLook& look, double width, double height);
    static void icon(cairo_t* cr, const DogLook& look, double width, double height);
    static void emptyIcon(cairo_t* cr, double width, double height);

    // Shapes shared with the figures' sparkles.
    static void starPath(const Pen& pen, double x, double y, double outer, double inner, int points);
    static void sparklePath(const Pen& pen, double x, double y, double r);

  private:
    // The framed tile; returns the inner picture box with the clip set to it.
    static Box tile(const Pen& pen, Rgb tint, double width, double height);
    static void branch(const Pen& pen, const Box& under);
    // What stands behind the form (its Stage) in `area`, the dog to stand on `stage`.
    static void scenery(const Pen& pen, const DogLook& look, const Box& area, const Box& stage);
    static void grassland(const Pen& pen, const DogLook& look, const Box& area, const Box& stage);
    static void branchScenery(const Pen& pen, const DogLook& look, const Box& area, const Box& stage);
    static void danceFloor(const Pen& pen, const DogLook& look, const Box& area, const Box& stage);
    static void lab(const Pen& pen, const DogLook& look, const Box& area, const Box& stage);
    static void space(const Pen& pen, const DogLook& look, const Box& area, const Box& stage);
    static void discoBall(const Pen& pen, double x, double y, double r);
    static void cell(const Pen& pen, double x, double y, double r);
    static void planet(const Pen& pen, double x, double y, double r);
    static void starField(const Pen& pen, const Box& area, std::uint32_t seed);
    static void questionMark(const Pen& pen, double cx, double cy, double size);
};

}  // namespace assetgen
