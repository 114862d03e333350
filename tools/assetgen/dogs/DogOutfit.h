#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/dogs/DogFigure.h"
#include "tools/assetgen/dogs/Pen.h"

namespace assetgen {

// The clothes, props and effects that make each form its own, drawn at four depths of the figure.
// Every piece is one entry of a table: the outfit flag that asks for it, its depth and the
// function that draws it.
class DogOutfit {
  public:
    DogOutfit(const DogFigure& figure, const Pen& pen);

    // Behind everything: auras.
    void behind() const;
    // Over the body and near legs: vests, suits, chains, capes.
    void onBody() const;
    // Over one head, in its local frame (pen widths in head units): collars, hats, glasses and
    // what it holds in its mouth.
    void onHead(const HeadPlace& head) const;
    // In front of the whole dog: sparkles, sweat, notes, things standing beside it.
    void front() const;

    // The colour of the legs when the outfit covers them.
    static Rgb legColour(const DogLook& look, Rgb coat);

  private:
    enum class Depth { Behind, Body, Head, Front };
    // One piece: body and front pieces draw with the figure's pen in dog units and are given the
    // main head; head pieces are given the head they sit on and a pen in its units.
    struct Part {
        Outfit flag;
        Depth depth;
        void (DogOutfit::*draw)(const Pen& pen, const HeadPlace& head) const;
    };
    static const std::vector<Part>& parts();

    bool has(Outfit o) const { return look_.has(o); }
    void drawDepth(Depth depth, const Pen& pen, const HeadPlace& head) const;
    // Mouth props are held by the main head with its mouth closed.
    static bool holdsInMouth(const HeadPlace& head);
    void clipToBody() const;
    void jacket(Rgb cloth, double from, double to, const std::function<void()>& trim) const;
    void shirtFront() const;
    void collar(const Pen& pen, Rgb band, double width) const;
    void sparkles(Rgb colour, int count) const;

    void glow(const Pen& pen, const HeadPlace& head) const;
    void spaceSuit(const Pen& pen, const HeadPlace& head) const;
    void jetpack(const Pen& pen, const HeadPlace& head) const;
    void sequinSuit(const Pen& pen, const HeadPlace& head) const;
    void sparkleJacket(const Pen& pen, const HeadPlace& head) const;
    void tankTop(const Pen& pen, const HeadPlace& head) const;
    void shirtAndTie(const Pen& pen, const HeadPlace& head) const;
    void necktie(const Pen& pen, const HeadPlace& head) const;
    void dress(const Pen& pen, const HeadPlace& head) const;
    void goldChain(const Pen& pen, const HeadPlace& head) const;
    void spots(const Pen& pen, const HeadPlace& head) const;
    void bib(const Pen& pen, const HeadPlace& head) const;
    void cape(const Pen& pen, const HeadPlace& head) const;
    void syringe(const Pen& pen, const HeadPlace& head) const;
    void wristbands(const Pen& pen, const HeadPlace& head) const;
    void collar(const Pen& pen, const HeadPlace& head) const;
    void spikedCollar(const Pen& pen, const HeadPlace& head) const;
    void shirtCollar(const Pen& pen, const HeadPlace& head) const;
    void bibCollar(const Pen& pen, const HeadPlace& head) const;
    void pearls(const Pen& pen, const HeadPlace& head) const;
    void leaf(const Pen& pen, const HeadPlace& head) const;
    void headband(const Pen& pen, const HeadPlace& head) const;
    void looseHeadband(const Pen& pen, const HeadPlace& head) const;
    void guardCap(const Pen& pen, const HeadPlace& head) const;
    void afro(const Pen& pen, const HeadPlace& head) const;
    void headset(const Pen& pen, const HeadPlace& head) const;
    void helmet(const Pen& pen, const HeadPlace& head) const;
    void chefHat(const Pen& pen, const HeadPlace& head) const;
    void horns(const Pen& pen, const HeadPlace& head) const;
    void crown(const Pen& pen, const HeadPlace& head) const;
    void hairBow(const Pen& pen, const HeadPlace& head) const;
    void glasses(const Pen& pen, const HeadPlace& head) const;
    void sunglasses(const Pen& pen, const HeadPlace& head) const;
    void lashes(const Pen& pen, const HeadPlace& head) const;
    void thirdEye(const Pen& pen, const HeadPlace& head) const;
    void scar(const Pen& pen, const HeadPlace& head) const;
    void tongue(const Pen& pen, const HeadPlace& head) const;
    void meat(const Pen& pen, const HeadPlace& head) const;
    void dumbbell(const Pen& pen, const HeadPlace& head) const;
    void briefcase(const Pen& pen, const HeadPlace& head) const;
    void speedLines(const Pen& pen, const HeadPlace& head) const;
    void sweat(const Pen& pen, const HeadPlace& head) const;
    void heart(const Pen& pen, const HeadPlace& head) const;
    void glitter(const Pen& pen, const HeadPlace& head) const;
    void stars(const Pen& pen, const HeadPlace& head) const;
    void musicNotes(const Pen& pen, const HeadPlace& head) const;
    void fork(const Pen& pen, const HeadPlace& head) const;
    void clapper(const Pen& pen, const HeadPlace& head) const;
    void newspaper(const Pen& pen, const HeadPlace& head) const;
    void flag(const Pen& pen, const HeadPlace& head) const;

    const DogFigure& fig_;
    const DogLook& look_;
    const DogSkeleton& sk_;
    const Pen& pen_;
    cairo_t* cr_;
    Rgb line_;
};

}  // namespace assetgen
