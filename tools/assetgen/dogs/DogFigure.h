#pragma once

#include <cairo.h>

#include "tools/assetgen/dogs/DogArt.h"
#include "tools/assetgen/dogs/DogLook.h"
#include "tools/assetgen/dogs/DogSkeleton.h"
#include "tools/assetgen/dogs/Pen.h"

namespace assetgen {

// One form in one pose, drawn in dog units (see DogSkeleton) from the back to the front:
// shadow, things behind, tail, back heads, far legs, body with near legs, outfit, main head.
class DogFigure {
  public:
    DogFigure(const DogLook& look, DogPose pose);

    void draw(cairo_t* cr) const;

    const DogLook& look() const { return look_; }
    DogPose pose() const { return pose_; }
    const DogSkeleton& skeleton() const { return sk_; }
    Rgb outline() const { return look_.coat.darker(0.72); }

    // Adds the body and main neck to the current path (clips for clothes).
    void bodyPath(const Pen& pen) const;
    // Adds one leg (0 front near, 1 front far, 2 rear near, 3 rear far) to the current path.
    void legPath(const Pen& pen, int leg) const;
    // Moves the context into the local frame of a head.
    static void enterHead(cairo_t* cr, const HeadPlace& head);

  private:
    void layOut();
    // The body ellipse and, for a fat dog, its sagging belly.
    void trunkPath(const Pen& pen) const;
    void drawShadow(const Pen& pen) const;
    void drawTail(const Pen& pen) const;
    void drawLeg(const Pen& pen, int leg, Rgb coat) const;
    void drawBody(const Pen& pen) const;
    void drawNeck(const Pen& pen, const HeadPlace& head) const;
    void drawHead(const Pen& pen, const HeadPlace& head) const;

    const DogLook& look_;
    DogPose pose_;
    DogSkeleton sk_;
};

}  // namespace assetgen
