#pragma once

#include "tools/assetgen/dogs/DogLook.h"
#include "tools/assetgen/dogs/DogSkeleton.h"
#include "tools/assetgen/dogs/Pen.h"

namespace assetgen {

// The muzzle of a head, in head units.
struct Snout {
    double cx;
    double cy;
    double rx;
    double ry;

    double tipX() const { return cx - rx; }
};

// One head in its local frame: a skull of radius about 10 at the origin, the snout to the left.
// The pen's outline width is already in head units.
class HeadShape {
  public:
    HeadShape(const DogLook& look, const Pen& pen, const HeadPlace& head, Rgb outline);

    void draw() const;

    static Snout snoutOf(const DogLook& look);
    static Point eyeOf() { return {-3.6, -2.2}; }
    // The tip of the dropped lower jaw when the mouth is open, and its radius.
    static Point jawTipOf(const DogLook& look);
    static constexpr double kJawTipRadius = 2.2;

  private:
    void skull() const;
    void ear(bool nearEar) const;
    void jaw() const;
    void face() const;

    const DogLook& look_;
    const Pen& pen_;
    const HeadPlace& head_;
    Rgb coat_;
    Rgb line_;
    Snout snout_;
};

}  // namespace assetgen
