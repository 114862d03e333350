#pragma once

#include <cairo.h>

#include "tools/assetgen/dogs/DogArt.h"
#include "tools/assetgen/dogs/DogLook.h"

namespace assetgen {

// A rectangle in the caller's units.
struct Box {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// Places the figure of a form into a box of the caller's units.
class DogPainter {
  public:
    // A sheet frame: the three poses of a form share the scale and the ground line, the dog grows
    // with its level up to the full box, and nothing reaches outside the box.
    static void frame(cairo_t* cr, const DogLook& look, DogPose pose, double width, double height);
    // One pose as large as fits in the box, centred across it and standing on its bottom edge.
    static void fitted(cairo_t* cr, const DogLook& look, DogPose pose, const Box& box);
    // The ink of one pose in dog units.
    static Box extents(const DogLook& look, DogPose pose);
};

}  // namespace assetgen
