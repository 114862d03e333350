#pragma once

#include <functional>

#include "tools/assetgen/dogs/DogFigure.h"
#include "tools/assetgen/dogs/Pen.h"

namespace assetgen {

// The clothes, props and effects that make each form its own, drawn at four depths of the figure.
class DogOutfit {
  public:
    DogOutfit(const DogFigure& figure, const Pen& pen);

    // Behind everything: auras.
    void behind() const;
    // Over the body and near legs: vests, suits, chains, capes.
    void onBody() const;
    // Over one head, in its local frame (pen widths in head units): hats, glasses, collars and
    // what it holds in its mouth.
    void onHead(const HeadPlace& head) const;
    // In front of the whole dog: sparkles, sweat, notes, things standing beside it.
    void front() const;

    // The colour of the legs when the outfit covers them.
    static Rgb legColour(const DogLook& look, Rgb coat);

  private:
    bool has(Outfit o) const { return look_.has(o); }
    void clipToBody() const;
    void jacket(Rgb cloth, double from, double to, const std::function<void()>& trim) const;
    void shirtFront() const;
    void collar(const Pen& pen, Rgb band, double width) const;
    void hats(const Pen& pen, const HeadPlace& head) const;
    void eyewear(const Pen& pen) const;
    void mouthProps(const Pen& pen, const HeadPlace& head) const;
    void sparkles(Rgb colour, int count) const;

    const DogFigure& fig_;
    const DogLook& look_;
    const DogSkeleton& sk_;
    const Pen& pen_;
    cairo_t* cr_;
    Rgb line_;
};

}  // namespace assetgen
