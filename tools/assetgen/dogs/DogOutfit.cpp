/*
 * Draws what a dog form wears and carries, as cairo shapes laid over and around an already posed
 * figure. A static table ties outfit flags to a depth and a drawing method; the four entry points
 * for behind, body, head and front each walk that table in order and run the parts whose flag the
 * look has. Behind, body and front parts draw in the dog's own coordinates, where the dog faces
 * left, y grows downward and the ground is y = 0. Head parts draw in the frame of the head they
 * are given, with a pen made for that frame. Paths are often laid straight on the cairo context
 * that the pens share, and the next fill or stroke of a pen uses them.
 */
#include "tools/assetgen/dogs/DogOutfit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/assetgen/dogs/DogBackdrop.h"
#include "tools/assetgen/dogs/HeadShape.h"
#include "tools/assetgen/dogs/Palette.h"

namespace assetgen {

namespace {

using namespace palette;
constexpr double kPi = std::numbers::pi;
// Used by both spaceSuit and legColour, so that the suit and the legs coloured to match it stay in
// step.
const Rgb kSuitWhite = Rgb::hex(0xf3f4fa);

}  // namespace

// The table is built once, on the first call. Row order is paint order within a depth: a later row
// covers an earlier one, so the gold chain lies over a dress. A flag may have two rows when its
// clothing spans two depths, as kShirtTie and kBib do with a body part and a collar in the head's
// frame. A flag without a row, such as kFangs, draws nothing through this table.
const std::vector<DogOutfit::Part>& DogOutfit::parts() {
    // In drawing order within each depth.
    static const std::vector<Part> table = {
        {kGlow, Depth::Behind, &DogOutfit::glow},
        {kSpaceSuit, Depth::Body, &DogOutfit::spaceSuit},
        {kJetpack, Depth::Body, &DogOutfit::jetpack},
        {kSequinSuit, Depth::Body, &DogOutfit::sequinSuit},
        {kSparkleJacket, Depth::Body, &DogOutfit::sparkleJacket},
        {kTankTop, Depth::Body, &DogOutfit::tankTop},
        {kShirtTie, Depth::Body, &DogOutfit::shirtAndTie},
        {kNecktie, Depth::Body, &DogOutfit::necktie},
        {kDress, Depth::Body, &DogOutfit::dress},
        {kGoldChain, Depth::Body, &DogOutfit::goldChain},
        {kSpots, Depth::Body, &DogOutfit::spots},
        {kBib, Depth::Body, &DogOutfit::bib},
        {kCape, Depth::Body, &DogOutfit::cape},
        {kSyringe, Depth::Body, &DogOutfit::syringe},
        {kWristbands, Depth::Body, &DogOutfit::wristbands},
        {kCollar, Depth::Head, &DogOutfit::collar},
        {kSpikedCollar, Depth::Head, &DogOutfit::spikedCollar},
        {kShirtTie, Depth::Head, &DogOutfit::shirtCollar},
        {kBib, Depth::Head, &DogOutfit::bibCollar},
        {kPearls, Depth::Head, &DogOutfit::pearls},
        {kLeaf, Depth::Head, &DogOutfit::leaf},
        {kHeadband, Depth::Head, &DogOutfit::headband},
        {kLooseHeadband, Depth::Head, &DogOutfit::looseHeadband},
        {kGuardCap, Depth::Head, &DogOutfit::guardCap},
        {kAfro, Depth::Head, &DogOutfit::afro},
        {kHeadset, Depth::Head, &DogOutfit::headset},
        {kHelmet, Depth::Head, &DogOutfit::helmet},
        {kChefHat, Depth::Head, &DogOutfit::chefHat},
        {kHorns, Depth::Head, &DogOutfit::horns},
        {kCrown, Depth::Head, &DogOutfit::crown},
        {kHairBow, Depth::Head, &DogOutfit::hairBow},
        {kGlasses, Depth::Head, &DogOutfit::glasses},
        {kSunglasses, Depth::Head, &DogOutfit::sunglasses},
        {kLashes, Depth::Head, &DogOutfit::lashes},
        {kThirdEye, Depth::Head, &DogOutfit::thirdEye},
        {kScar, Depth::Head, &DogOutfit::scar},
        {kTongue, Depth::Head, &DogOutfit::tongue},
        {kMeat, Depth::Head, &DogOutfit::meat},
        {kDumbbell, Depth::Head, &DogOutfit::dumbbell},
        {kBriefcase, Depth::Head, &DogOutfit::briefcase},
        {kSpeedLines, Depth::Front, &DogOutfit::speedLines},
        {kSweat, Depth::Front, &DogOutfit::sweat},
        {kHeart, Depth::Front, &DogOutfit::heart},
        {kGlitter, Depth::Front, &DogOutfit::glitter},
        {kStars, Depth::Front, &DogOutfit::stars},
        {kMusicNotes, Depth::Front, &DogOutfit::musicNotes},
        {kFork, Depth::Front, &DogOutfit::fork},
        {kClapper, Depth::Front, &DogOutfit::clapper},
        {kNewspaper, Depth::Front, &DogOutfit::newspaper},
        {kFlag, Depth::Front, &DogOutfit::flag},
    };
    return table;
}

// The context is taken from the pen itself, so a path begun with plain cairo calls on cr_ can be
// finished by pen_. The look, skeleton and outline colour all come from the one figure, which
// keeps the clothes in line with its pose.
DogOutfit::DogOutfit(const DogFigure& figure, const Pen& pen)
    : fig_(figure),
      look_(figure.look()),
      sk_(figure.skeleton()),
      pen_(pen),
      cr_(pen.cr()),
      line_(figure.outline()) {}

// Gives a suited form the suit's white, slightly darkened, and passes any other form's coat
// through unchanged. spaceSuit itself whitens only the body and legs 0 and 2, in the undarkened
// shade.
Rgb DogOutfit::legColour(const DogLook& look, Rgb coat) {
    return look.has(kSpaceSuit) ? kSuitWhite.darker(0.08) : coat;
}

// A cairo clip can only be narrowed until the state is restored, so callers open a PenState first;
// without it the clip would also cut every part drawn later. Clipping uses up the current path as
// well, so a caller that wants to fill the body has to lay the outline again.
void DogOutfit::clipToBody() const {
    fig_.bodyPath(pen_);
    cairo_clip(cr_);
}

// All four layers come through here. A flag with rows at two depths is met once in each of the two
// passes, and each pass runs only the row of its own depth.
void DogOutfit::drawDepth(Depth depth, const Pen& pen, const HeadPlace& head) const {
    for (const Part& part : parts()) {
        if (part.depth == depth && has(part.flag)) {
            (this->*part.draw)(pen, head);
        }
    }
}

// The main head is handed over only because all parts share one signature. The behind, body and
// front methods leave that parameter unnamed, and those that need a head ask the skeleton for it.
void DogOutfit::behind() const {
    drawDepth(Depth::Behind, pen_, sk_.mainHead());
}

void DogOutfit::onBody() const {
    drawDepth(Depth::Body, pen_, sk_.mainHead());
}

// Draws the head parts for one head, so a many-headed form needs one call per head. Parts that
// belong on a single head test head.main themselves.
void DogOutfit::onHead(const HeadPlace& head) const {
    // Puts the transform back at the end of the call; otherwise the next head would be placed
    // relative to this one.
    const PenState state(pen_);
    DogFigure::enterHead(cr_, head);
    // Dividing by the head's scale cancels the scaling of the frame, so outlines keep one
    // thickness on head and body. With an outline of 1.2 and a scale of 0.8 the pen gets 1.5,
    // which comes out as 1.2 again. Widths written as plain numbers in the head parts do shrink
    // with a small head.
    const Pen pen(cr_, pen_.outlineWidth() / head.scale);
    drawDepth(Depth::Head, pen, head);
}

void DogOutfit::front() const {
    drawDepth(Depth::Front, pen_, sk_.mainHead());
}

// Shared test of meat, dumbbell and briefcase: only the main head carries the thing, so it is not
// repeated on every head, and it is left out while the mouth is open.
bool DogOutfit::holdsInMouth(const HeadPlace& head) {
    return head.main && !head.mouthOpen;
}

// The edges are given along the body's length and the trim is a callback, because it has to run
// while the body clip is still on. The callback is used only during this call, so a lambda that
// captures the caller's locals by reference is fine.
void DogOutfit::jacket(Rgb cloth, double from, double to, const std::function<void()>& trim) const {
    // Cloth over the body between two slanted edges (in body units, -1 front .. 1 back), hemmed,
    // then its trim drawn inside the body's outline.
    const PenState state(pen_);
    // Must come before the cloth, since the polygon is deliberately larger than the dog and relies
    // on this clip for its shape at back and belly.
    clipToBody();
    // The values -1.6 and 1.6 lie beyond the back and the belly. The lower end of each edge sits
    // 0.12 further forward, which gives the slant: an edge at -0.3 on the back reaches -0.42
    // below.
    const Point a0 = sk_.onBody(from, -1.6);
    const Point b0 = sk_.onBody(from - 0.12, 1.6);
    const Point a1 = sk_.onBody(to, -1.6);
    const Point b1 = sk_.onBody(to - 0.12, 1.6);
    pen_.polygon({a0.x, a0.y, a1.x, a1.y, b1.x, b1.y, b0.x, b0.y});
    pen_.fill(cloth);
    // Only the two slanted edges are hemmed, as two separate lines in one path and one stroke. A
    // front edge of -3.0, as the sequin suit and the sparkle jacket pass, lies far ahead of the
    // body, so its hem is clipped away and the cloth simply runs to the chest.
    for (const auto& [a, b] : {std::pair{a0, b0}, std::pair{a1, b1}}) {
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
    }
    pen_.stroke(line_, pen_.outlineWidth());
    trim();
}

void DogOutfit::shirtFront() const {
    // The white shirt showing in the open neck of a jacket.
    const Point n = sk_.neck;
    pen_.polygon({n.x - 1.0, n.y - 4.0, n.x - 8.5, n.y + 1.0, n.x - 5.0, n.y + 13.0, n.x + 2.5, n.y + 1.0});
    pen_.fill(kWhite);
}

// Shared by the plain, the spiked and the bib collar. The curve is in head units, running from
// (-5.5, 8.5) at the front to (9.0, 7.5) at the back. spikedCollar places its spikes by a formula
// with the same two ends, so a change here needs one there.
void DogOutfit::collar(const Pen& pen, Rgb band, double width) const {
    // A band round the throat, just under the skull.
    const auto path = [this] {
        cairo_move_to(cr_, -5.5, 8.5);
        cairo_curve_to(cr_, -2.0, 13.0, 5.0, 12.5, 9.0, 7.5);
    };
    pen.tube(path, width, band, line_);
}

// Spreads the sparkles over an arc above the dog, starting behind it and ending in front. The
// arc's radii grow with the body and the head, while the sparkles keep their size. A count of zero
// draws nothing.
void DogOutfit::sparkles(Rgb colour, int count) const {
    const Point c = sk_.body;
    const double rx = look_.bodyLength * 1.45;
    const double ry = look_.bodyHeight + look_.headSize * 1.6;
    for (int i = 0; i < count; ++i) {
        // The angle runs from -0.1 to -0.9 of pi, negative because up is negative y. Five sparkles
        // land at 0.1, 0.3, 0.5, 0.7 and 0.9. The max keeps a count of one from dividing by zero
        // and puts that sparkle at 0.1.
        const double a = -kPi * (0.1 + 0.8 * i / std::max(1, count - 1));
        const double x = c.x + rx * std::cos(a);
        const double y = c.y - look_.headSize * 0.4 + ry * std::sin(a);
        const double r = (i % 2 == 0) ? 3.4 : 2.3;
        // The same shape is filled twice, first 0.9 larger in the outline colour, so the dark rim
        // comes from the part that the bright one leaves uncovered.
        DogBackdrop::sparklePath(pen_, x, y, r + 0.9);
        pen_.fill(line_);
        DogBackdrop::sparklePath(pen_, x, y, r);
        pen_.fill(colour);
    }
}

void DogOutfit::glow(const Pen&, const HeadPlace&) const {
    // A lab glow seeping out round the whole dog.
    // Centred where the body stands, so the glow stays put while the dog walks, and cut
    // off at the ground.
    const Point c = {-0.3 * look_.bodyLength, -look_.legLength - look_.bodyHeight * 0.9};
    // The radius follows the body's length alone: a length of 22 gives 41.8, nearly two body
    // lengths to each side.
    const double r = look_.bodyLength * 1.9;
    const PenState state(pen_);
    // The height r - c.y puts the lower edge exactly at y = 0. With legs of 13 and a body height
    // of 12 the centre is at -23.8, so the box starts at -65.6 and is 65.6 high.
    cairo_rectangle(cr_, c.x - r, c.y - r, 2.0 * r, r - c.y);
    cairo_clip(cr_);
    // A night-black form glows violet; the others in their own colour, green-tinged.
    const Rgb g = look_.glowingEyes
                      ? Rgb::hex(0xa58bff)
                      : look_.accent.mix(Rgb::hex(0xc8ff6a), has(kThirdEye) ? 0.0 : 0.55).lighter(0.2);
    // The colour is strongest inside a fifth of the radius and fades to fully clear at the rim, so
    // the circle filled below shows no edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, r * 0.2, c.x, c.y, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, g.r, g.g, g.b, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.6, g.r, g.g, g.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, g.r, g.g, g.b, 0.0);
    // The context takes its own reference to the pattern, so the destroy after the fill gives up
    // only the one held here.
    cairo_set_source(cr_, p);
    pen_.circle(c.x, c.y, r);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void DogOutfit::spaceSuit(const Pen&, const HeadPlace&) const {
    {
        // This scope ends the suit's clip before the control panel is drawn, so the panel and its
        // outline are not cut by it.
        const PenState state(pen_);
        // Body and legs 0 and 2 are collected in one path before clipping, so a single paint
        // covers them all, and the belt and boots below are trimmed to the same shape.
        fig_.bodyPath(pen_);
        fig_.legPath(pen_, 0);
        fig_.legPath(pen_, 2);
        cairo_clip(cr_);
        cairo_set_source_rgb(cr_, kSuitWhite.r, kSuitWhite.g, kSuitWhite.b);
        cairo_paint(cr_);
        const Point belt = sk_.onBody(0.15, 0.0);
        // Taller than the body on purpose; the clip cuts the ellipse down to a band that ends at
        // back and belly. It turns with the body's tilt.
        pen_.ellipse(belt.x, belt.y, 3.2, look_.bodyHeight * 1.3, sk_.tilt);
        pen_.fill(Rgb::hex(0xf4a259));
        for (int leg : {0, 2}) {
            const Point f = sk_.feet[leg];
            // A boot starts 1.4 leg widths above the foot and ends 0.8 below it. For a width of 4
            // that is 5.6 above and 3.2 below, with the clip trimming whatever stands out from the
            // leg.
            pen_.roundRect(f.x - look_.legWidth * 1.2, f.y - look_.legWidth * 1.4, look_.legWidth * 2.4,
                           look_.legWidth * 2.2, 1.0);
            pen_.fill(kSteel);
        }
    }
    // Control panel on the chest.
    const Point p = sk_.onBody(-0.55, -0.05);
    pen_.roundRect(p.x - 3.5, p.y - 2.5, 7.0, 5.0, 1.2);
    pen_.outlined(Rgb::hex(0x8fb8e8), line_);
    pen_.circle(p.x - 1.6, p.y, 0.9);
    pen_.fill(kRed);
    pen_.circle(p.x + 1.2, p.y, 0.9);
    pen_.fill(Rgb::hex(0x7fd46b));
}

void DogOutfit::jetpack(const Pen&, const HeadPlace&) const {
    // A rocket pack strapped on the back, nozzles firing out behind (harder when walking).
    const Point c = sk_.onBody(0.25, -1.05);
    // Stretches only the flames' length. The tip sits at 17 * flame + 2, so 19 units from the
    // pack's origin when not walking and 25.8 when walking.
    const double flame = fig_.pose() == DogPose::Walk ? 1.4 : 1.0;
    const PenState state(pen_);
    // From here on the origin is a point on the back and x runs rearward along the body, so the
    // pack leans with the dog. The PenState above undoes both steps.
    cairo_translate(cr_, c.x, c.y);
    cairo_rotate(cr_, sk_.tilt);
    // Built from back to front for each of the two nozzles: the flame starts at x = 8, under a
    // nozzle that reaches from 5.5 to 9, and the pack drawn after the loop ends at 6.5 and covers
    // the nozzles' front ends.
    for (double y : {-5.5, -1.5}) {
        cairo_move_to(cr_, 8.0, y);
        cairo_curve_to(cr_, 11.0 * flame + 2.0, y - 3.0, 14.0 * flame + 2.0, y + 0.5, 17.0 * flame + 2.0, y);
        cairo_curve_to(cr_, 14.0 * flame + 2.0, y + 2.5, 11.0 * flame + 2.0, y + 3.5, 8.0, y + 2.0);
        cairo_close_path(cr_);
        pen_.outlined(Rgb::hex(0xffb347), line_);
        pen_.roundRect(5.5, y - 1.2, 3.5, 3.2, 0.8);
        pen_.outlined(Rgb::hex(0x7d8799), line_);
    }
    pen_.roundRect(-7.0, -9.5, 13.5, 11.0, 3.0);
    pen_.outlined(kSteel, line_);
    pen_.roundRect(-5.0, -8.0, 3.0, 8.0, 1.5);
    pen_.fill(kWhite, 0.6);
    pen_.circle(2.5, -4.0, 1.6);
    pen_.outlined(kRed, line_);
}

void DogOutfit::sequinSuit(const Pen&, const HeadPlace&) const {
    // A stage suit sewn all over with sequins, some catching the light, open in a deep V at the
    // chest over a white shirt and a black bow tie, with wide satin lapels and two gold buttons.
    const Rgb cloth = Rgb::hex(0x8f5fd0);
    const Rgb satin = Rgb::hex(0x3b2266);
    // Everything in this callback is clipped to the body, so sequins and lapels may run over its
    // edge. The order matters: sequins first, then the shirt, the lapels over its sides, and last
    // the bow tie and buttons.
    jacket(cloth, -3.0, 0.45, [&] {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 14; ++col) {
                // Odd rows shift by 0.057, half the column step of 0.115, so the sequins sit like
                // bricks rather than in a grid.
                const double u = -1.05 + 0.115 * col + (row % 2) * 0.057;
                // Keeps the sequins clear of the rear hem, which runs from 0.45 at the back to
                // 0.33 at the belly. Column 11 is the last one drawn, at 0.215 or, in an odd row,
                // 0.272; column 12 would already be at 0.33.
                if (u > 0.3) {
                    continue;
                }
                const Point p = sk_.onBody(u, -1.0 + 0.28 * row);
                pen_.circle(p.x, p.y, 1.25);
                pen_.fill((row + col) % 3 == 0 ? cloth.lighter(0.5) : cloth.darker(0.15));
                // A fixed pattern in place of random glints, so the picture is the same on every
                // run. The test can hold only in rows 0, 3 and 6: the even columns of rows 0 and 6
                // and the odd columns of row 3.
                if ((row * 5 + col * 3) % 6 == 0) {
                    DogBackdrop::sparklePath(pen_, p.x, p.y, 2.1);
                    pen_.fill(kWhite);
                }
            }
        }
        const auto at = [&](double u, double v) { return sk_.onBody(u, v); };
        // The V sits behind the locks that hang over the front of the chest.
        const Point top0 = at(-0.45, -0.9);
        const Point top1 = at(-0.02, -0.98);
        const Point tip = at(-0.27, 0.4);
        const Point out0 = at(-0.66, -0.15);
        const Point out1 = at(0.26, -0.7);
        // The shirt's triangle shares its upper corners and its tip with the two lapels drawn
        // next, so no cloth shows between them. A changed corner has to stay shared.
        pen_.polygon({top0.x, top0.y, top1.x, top1.y, tip.x, tip.y});
        pen_.fill(kWhite);
        pen_.polygon({top0.x, top0.y, tip.x, tip.y, out0.x, out0.y});
        pen_.outlined(satin, line_);
        pen_.polygon({top1.x, top1.y, out1.x, out1.y, tip.x, tip.y});
        pen_.outlined(satin, line_);
        // A sheen on the rear lapel, from the middle of its upper edge down to the tip.
        cairo_move_to(cr_, (top1.x + out1.x) / 2.0, (top1.y + out1.y) / 2.0);
        cairo_line_to(cr_, tip.x, tip.y);
        pen_.stroke(satin.lighter(0.55), 0.8);
        const Point bow = at(-0.23, -0.66);
        // The bow's centre follows the body, but its wings are fixed in dog units, so it keeps its
        // size on a longer or thinner form. Both triangles meet at that centre.
        pen_.polygon({bow.x, bow.y, bow.x - 3.4, bow.y - 2.1, bow.x - 3.4, bow.y + 2.1});
        pen_.outlined(kInk, line_);
        pen_.polygon({bow.x, bow.y, bow.x + 3.4, bow.y - 2.1, bow.x + 3.4, bow.y + 2.1});
        pen_.outlined(kInk, line_);
        // Both buttons lie below the tip of the V, which ends at 0.4.
        for (double v : {0.55, 0.85}) {
            const Point b = at(-0.2, v);
            pen_.circle(b.x, b.y, 1.2);
            pen_.outlined(kGold, line_);
        }
    });
}

void DogOutfit::sparkleJacket(const Pen&, const HeadPlace&) const {
    jacket(Rgb::hex(0xf27fb4), -3.0, 0.4, [&] {
        for (int i = 0; i < 14; ++i) {
            // Scatters the dots without a random source. The factor (i * 7) % 5 - 2 goes through
            // -2, 0, 2, -1, 1 and repeats, giving heights of -0.7, 0, 0.7, -0.35 and 0.35, while
            // the dots move evenly rearward from -0.95 to 0.35.
            const Point p = sk_.onBody(-0.95 + 0.1 * i, ((i * 7) % 5 - 2) * 0.35);
            pen_.circle(p.x, p.y, 1.0);
            pen_.fill(i % 2 ? Rgb::hex(0xfff1a0) : kWhite);
        }
    });
}

void DogOutfit::tankTop(const Pen&, const HeadPlace&) const {
    // A white stripe down the side.
    jacket(kRed, -0.3, 0.55, [&] {
        // The stripe leans by the same 0.12 as the hems that jacket draws, so the three lines run
        // parallel. Its ends pass the body's edge and are clipped.
        const Point p = sk_.onBody(0.3, -1.2);
        const Point q = sk_.onBody(0.18, 1.2);
        cairo_move_to(cr_, p.x, p.y);
        cairo_line_to(cr_, q.x, q.y);
        pen_.stroke(kWhite, 2.2);
    });
}

// The body half of kShirtTie; shirtCollar draws the other half in the head's frame, under the same
// flag.
void DogOutfit::shirtAndTie(const Pen&, const HeadPlace&) const {
    {
        // Only the shirt is clipped to the body. The tie comes after this scope, so it can hang
        // past the chest's outline.
        const PenState state(pen_);
        clipToBody();
        const Point c = sk_.onBody(-0.95, -0.1);
        pen_.ellipse(c.x + 1.5, c.y, look_.bodyLength * 0.3, look_.bodyHeight * 1.1, sk_.tilt);
        pen_.fill(kWhite);
    }
    const Point n = sk_.neck;
    // The knot's centre. All points of the tie are offsets from it, so the whole tie moves with
    // the neck.
    const Point k = {n.x - 3.5, n.y + 1.5};
    // The tie hangs from the throat down the chest.        // Loosened after hours: the knot slipped down and
    // the tie swung aside.
    pen_.polygon({k.x - 1.6, k.y, k.x + 1.8, k.y, k.x + 1.2, k.y + 12.0, k.x - 1.8, k.y + 15.5, k.x - 3.6,
                  k.y + 11.5});
    pen_.outlined(Rgb::hex(0x5b7fd1), line_);
    // The stripes shift forward by 0.05 for each unit they go down, to follow the slanting tie:
    // 0.2 at the first and 0.55 at the last. They are gathered in one path and stroked together
    // after the loop.
    for (double t : {4.0, 7.5, 11.0}) {
        cairo_move_to(cr_, k.x - 2.2 - t * 0.05, k.y + t + 1.2);
        cairo_line_to(cr_, k.x + 1.5 - t * 0.05, k.y + t - 1.0);
    }
    pen_.stroke(Rgb::hex(0xf4d35e), 1.0);
    // The knot goes on last, to hide the tie's upper edge.
    pen_.polygon({k.x - 2.2, k.y - 1.8, k.x + 2.4, k.y - 1.8, k.x + 1.3, k.y + 1.8, k.x - 1.3, k.y + 1.8});
    pen_.outlined(Rgb::hex(0x5b7fd1), line_);
}

void DogOutfit::necktie(const Pen&, const HeadPlace&) const {
    // A neat tie knotted at the throat, over a white collar.
    const Point n = sk_.neck;
    const Point k = {n.x - 3.0, n.y + 1.0};
    const Rgb tie = Rgb::hex(0xd8424a);
    // One collar wing, mirrored: side multiplies only the x offsets, so -1 gives the front wing
    // and 1 the rear one.
    for (double side : {-1.0, 1.0}) {
        pen_.polygon({k.x + 3.2 * side, k.y - 2.2, k.x + 0.4 * side, k.y + 1.2, k.x + 4.8 * side, k.y + 3.2});
        pen_.outlined(kWhite, line_);
    }
    pen_.polygon({k.x - 1.5, k.y + 1.5, k.x + 1.5, k.y + 1.5, k.x + 2.3, k.y + 13.0, k.x, k.y + 15.8,
                  k.x - 2.3, k.y + 13.0});
    pen_.outlined(tie, line_);
    for (double t : {5.5, 9.5}) {
        cairo_move_to(cr_, k.x - 1.8, k.y + t + 1.0);
        cairo_line_to(cr_, k.x + 1.8, k.y + t - 0.6);
    }
    pen_.stroke(kWhite, 0.8, 0.8);
    // Reaches from 1.3 above to 1.9 below the knot's centre, so it covers the tie's upper edge at
    // 1.5 and the place where the wings come together.
    pen_.polygon({k.x - 1.9, k.y - 1.3, k.x + 1.9, k.y - 1.3, k.x + 1.3, k.y + 1.9, k.x - 1.3, k.y + 1.9});
    pen_.outlined(tie.darker(0.12), line_);
}

void DogOutfit::dress(const Pen&, const HeadPlace&) const {
    // A flowing gown: the bodice over the body, a frilled skirt down to the paws.
    const Rgb gown = Rgb::hex(0xc93a7e);
    {
        const PenState state(pen_);
        clipToBody();
        cairo_paint_with_alpha(cr_, 0.0);
        // The outline is laid a second time because clipping has already used up the first path.
        fig_.bodyPath(pen_);
        pen_.fill(gown);
    }
    const Point a = sk_.onBody(-0.92, 0.25);
    const Point b = sk_.onBody(0.98, 0.25);
    // The hem hangs three tenths of the leg length above the ground: legs of 13 put it at -3.9, so
    // the paws still show.
    const double hem = -look_.legLength * 0.3;
    // The skirt is one closed path: along the waist to the rear, down the back, forward along the
    // frill and up the front. The pieces depend on each other's end points.
    cairo_move_to(cr_, a.x + 2.0, a.y);
    cairo_line_to(cr_, b.x - 2.0, b.y);
    cairo_curve_to(cr_, b.x + 3.0, b.y + 4.0, b.x + 6.0, hem - 4.0, b.x + 7.0, hem);
    const int scallops = 6;
    // The hem flares 7 units past the waist points at each end, and the scallops share that whole
    // width equally.
    const double step = (b.x + 7.0 - (a.x - 7.0)) / scallops;
    // Works from the rear to the front, each curve starting where the last one ended. After all
    // six the path is at a.x - 7, the point from which the closing front curve has to start.
    for (int i = 0; i < scallops; ++i) {
        const double x0 = b.x + 7.0 - step * i;
        cairo_curve_to(cr_, x0 - step * 0.2, hem + 3.0, x0 - step * 0.8, hem + 3.0, x0 - step, hem);
    }
    cairo_curve_to(cr_, a.x - 6.0, hem - 4.0, a.x - 3.0, a.y + 4.0, a.x + 2.0, a.y);
    cairo_close_path(cr_);
    pen_.outlined(gown, line_);
    cairo_move_to(cr_, a.x - 5.0, hem - 2.5);
    cairo_line_to(cr_, b.x + 5.0, hem - 2.5);
    pen_.stroke(Rgb::hex(0xf7b8d6), 1.4, 0.9);
    for (int i = 0; i < 5; ++i) {
        // The points alternate between two heights, 0.05 and 0.3, and are then moved 5 units down,
        // toward the skirt.
        const Point p = sk_.onBody(-0.6 + 0.3 * i, 0.05 + 0.25 * (i % 2));
        DogBackdrop::sparklePath(pen_, p.x, p.y + 5.0, 1.5);
        pen_.fill(Rgb::hex(0xfff0a8));
    }
}

void DogOutfit::goldChain(const Pen&, const HeadPlace&) const {
    const double hs = look_.headSize;
    const Point a = {sk_.neck.x + hs * 0.45, sk_.neck.y - hs * 0.25};
    const Point low = sk_.onBody(-0.88, 0.35);
    const Point f = {sk_.neck.x - hs * 0.55, sk_.neck.y + hs * 0.1};
    // Kept as a lambda because each stroke uses up the path and the chain is stroked twice.
    const auto chain = [&] {
        cairo_move_to(cr_, a.x, a.y);
        cairo_curve_to(cr_, a.x - 1.0, low.y, low.x + 4.0, low.y + 1.0, low.x, low.y);
        cairo_curve_to(cr_, low.x - 2.0, low.y - 1.0, f.x, f.y + 4.0, f.x, f.y);
    };
    // Round links: dots along the chain's line.
    chain();
    // Each link is a dash of only 0.1 followed by a gap of 1.9, one link every 2 units. Both
    // strokes use this dash from the same start, so each gold dot, 1.5 wide, sits in the middle of
    // a darker one, 2.4 wide.
    const double dash[] = {0.1, 1.9};
    cairo_set_dash(cr_, dash, 2, 0.0);
    pen_.stroke(Rgb::hex(0xb3852a), 2.4);
    chain();
    pen_.stroke(kGold, 1.5);
    // The dash belongs to the context and no PenState is open here, so it has to be cleared by
    // hand; otherwise the pendant's outline and every later stroke would be dotted.
    cairo_set_dash(cr_, nullptr, 0, 0.0);
    DogBackdrop::starPath(pen_, low.x, low.y + 2.2, 2.8, 1.3, 5);
    pen_.outlined(kGold, line_);
}

void DogOutfit::spots(const Pen&, const HeadPlace&) const {
    const PenState state(pen_);
    clipToBody();
    const Rgb spot = has(kThirdEye) ? Rgb::hex(0x9ad7a0) : Rgb::hex(0xe6ff9a);
    // Each row holds the place along the body, the place across it, and the radius. The places
    // stretch with the body, the radii are plain dog units.
    const double spots[][3] = {{-0.2, -0.5, 2.4}, {0.3, -0.2, 3.0}, {0.65, -0.6, 1.8}, {0.05, 0.2, 1.6}};
    for (const auto& s : spots) {
        const Point p = sk_.onBody(s[0], s[1]);
        pen_.circle(p.x, p.y, s[2]);
        pen_.fill(spot);
    }
}

// The cloth of kBib, placed from the neck and not clipped, so it can lie over the chest's edge.
// bibCollar adds the band round the throat in the head's frame.
void DogOutfit::bib(const Pen&, const HeadPlace&) const {
    const Point n = sk_.neck;
    cairo_move_to(cr_, n.x - 5.0, n.y - 4.0);
    cairo_line_to(cr_, n.x + 3.5, n.y - 2.0);
    cairo_curve_to(cr_, n.x + 3.0, n.y + 6.0, n.x - 1.0, n.y + 12.0, n.x - 5.0, n.y + 13.0);
    cairo_curve_to(cr_, n.x - 8.0, n.y + 10.0, n.x - 9.0, n.y + 2.0, n.x - 5.0, n.y - 4.0);
    cairo_close_path(cr_);
    pen_.outlined(kWhite, line_);
    cairo_move_to(cr_, n.x - 6.5, n.y + 9.5);
    cairo_curve_to(cr_, n.x - 4.0, n.y + 11.5, n.x - 1.5, n.y + 9.5, n.x + 0.5, n.y + 7.0);
    pen_.stroke(kRed, 1.2);
}

void DogOutfit::cape(const Pen&, const HeadPlace&) const {
    // A royal cape over the back, hanging past the tail, with gold trim.
    const Point n = sk_.onBody(-0.75, -0.75);
    const Point mid = sk_.onBody(0.0, -0.05);
    const Point rear = sk_.onBody(1.18, 0.55);
    const Point top = sk_.onBody(0.3, -1.25);
    cairo_move_to(cr_, n.x, n.y);
    cairo_curve_to(cr_, top.x - 10.0, top.y, top.x + 8.0, top.y, rear.x, rear.y - 4.0);
    cairo_line_to(cr_, rear.x + 2.0, rear.y + 4.0);
    cairo_curve_to(cr_, rear.x - 4.0, rear.y + 1.0, rear.x - 6.0, rear.y + 5.0, rear.x - 10.0, mid.y + 3.0);
    cairo_curve_to(cr_, mid.x + 4.0, mid.y + 5.0, mid.x, mid.y - 2.0, mid.x - 5.0, mid.y + 2.0);
    cairo_curve_to(cr_, mid.x - 9.0, mid.y + 4.0, n.x - 2.0, n.y + 8.0, n.x, n.y);
    cairo_close_path(cr_);
    cairo_set_source_rgb(cr_, 0.80, 0.27, 0.36);
    // Keeping the path lets the gold trim follow exactly the outline that was filled.
    cairo_fill_preserve(cr_);
    pen_.stroke(Rgb::hex(0xf2c94c), pen_.outlineWidth() * 2.4);
    // Lays the upper edge again, on top of the trim: the thin dark line runs along the middle of
    // the wider gold one, so the back reads as part of the dog's outline.
    cairo_move_to(cr_, n.x, n.y);
    cairo_curve_to(cr_, top.x - 10.0, top.y, top.x + 8.0, top.y, rear.x, rear.y - 4.0);
    pen_.stroke(line_, pen_.outlineWidth());
    // The clasp covers the corner at the neck where the cape's outline starts and closes.
    pen_.circle(n.x - 0.5, n.y + 1.0, 2.4);
    pen_.outlined(kGold, line_);
}

void DogOutfit::syringe(const Pen&, const HeadPlace&) const {
    // The injection, still stuck in its back.
    const Point base = sk_.onBody(0.3, -0.92);
    const PenState state(pen_);
    // The origin is the point where the needle enters, and x runs out along the syringe. Turning
    // by -0.9 points that axis up and rearward. The body's tilt is not added, so the angle stays
    // the same in every pose while the entry point moves with the back.
    cairo_translate(cr_, base.x, base.y);
    cairo_rotate(cr_, -0.9);
    // The pieces join end to end along x: needle 0 to 5, barrel 5 to 16, plunger rod 16 to 20.5,
    // thumb plate from 20. The liquid fills 6 of the barrel's 11 units, and the finger grip
    // crosses it near its rear end.
    cairo_move_to(cr_, 0.0, 0.0);
    cairo_line_to(cr_, 5.0, 0.0);
    pen_.stroke(Rgb::hex(0x8b8fa0), 0.8);
    pen_.roundRect(5.0, -2.2, 11.0, 4.4, 1.0);
    pen_.outlined(Rgb::hex(0xe6f4fb), line_);
    pen_.roundRect(6.0, -1.4, 6.0, 2.8, 0.6);
    pen_.fill(Rgb::hex(0x9be15d));
    pen_.roundRect(16.0, -0.7, 4.5, 1.4, 0.3);
    pen_.outlined(kSteel, line_);
    pen_.roundRect(20.0, -2.6, 1.6, 5.2, 0.6);
    pen_.outlined(kSteel, line_);
    pen_.roundRect(14.5, -3.6, 1.4, 7.2, 0.6);
    pen_.outlined(kSteel, line_);
}

void DogOutfit::wristbands(const Pen&, const HeadPlace&) const {
    for (int leg : {0, 2}) {
        const Point h = sk_.hips[leg];
        const Point f = sk_.feet[leg];
        const double t = 0.72;
        // A point 72 percent of the way from hip to foot, so the band stays on the leg as it
        // swings. With the hip at -13 and the foot at 0 it sits at -3.64.
        const Point c = {h.x + (f.x - h.x) * t, h.y + (f.y - h.y) * t};
        // A little wider than the leg, 4.96 for a leg of 4, so that it reads as a band round it
        // and not a stripe on it.
        pen_.roundRect(c.x - look_.legWidth * 0.62, c.y - 1.4, look_.legWidth * 1.24, 2.8, 1.0);
        pen_.outlined(has(kTankTop) ? Rgb::hex(0xffd84a) : Rgb::hex(0x58a6e8), line_);
    }
}

void DogOutfit::collar(const Pen& pen, const HeadPlace&) const {
    collar(pen, kRed, 2.8);
    // The tag hangs at the lowest part of the band, and is drawn after it so that it lies in
    // front.
    pen.circle(-1.0, 13.0, 1.8);
    pen.outlined(kGold, line_);
}

void DogOutfit::spikedCollar(const Pen& pen, const HeadPlace&) const {
    collar(pen, Rgb::hex(0xc4455c), 3.0);
    // Spikes standing out from the band.
    for (double t : {0.15, 0.4, 0.65, 0.9}) {
        // Follows the band's curve by formula instead of sampling it. At t = 0 it gives (-5.5,
        // 8.5) and at t = 1 (9.0, 7.5), the ends of the path in the shared collar method, with the
        // sine making the sag between them.
        const double x = -5.5 + 14.5 * t;
        const double y = 8.5 + 4.4 * std::sin(t * kPi) - 1.0 * t;
        const double a = -0.9 + 1.6 * t;
        const double nx = -std::sin(a);
        const double ny = std::cos(a);
        // The pair (nx, ny) is a unit vector along the spike. The tip lies 3.4 along it, and the
        // two base corners lie 1.3 to either side at right angles, so the spikes keep one size
        // whatever their angle.
        pen.polygon({x - 1.3 * ny, y + 1.3 * nx, x + 3.4 * nx, y + 3.4 * ny, x + 1.3 * ny, y - 1.3 * nx});
        pen.outlined(Rgb::hex(0xeceaf4), line_);
    }
}

// Drawn in the head's frame, so the collar's two points turn with the head while the tie stays on
// the chest.
void DogOutfit::shirtCollar(const Pen& pen, const HeadPlace&) const {
    pen.polygon({-5.5, 7.0, -1.0, 9.5, -6.0, 12.5});
    pen.outlined(kWhite, line_);
    pen.polygon({-1.5, 9.5, 4.0, 9.0, 1.5, 12.5});
    pen.outlined(kWhite, line_);
}

void DogOutfit::bibCollar(const Pen& pen, const HeadPlace& head) const {
    // Unlike the plain and the spiked collar, this one is not repeated on further heads: the bib
    // hangs from one neck.
    if (!head.main) {
        return;
    }
    collar(pen, kWhite, 2.4);
}

void DogOutfit::pearls(const Pen& pen, const HeadPlace& head) const {
    if (!head.main) {
        return;
    }
    // A string of pearls round the throat.
    for (int i = 0; i < 7; ++i) {
        // The divisor is the number of pearls less one, so that the first and last sit on the
        // curve's ends; the two have to change together. Writing it as 6.0 avoids an integer
        // division that would put nearly all pearls at the start.
        const double t = i / 6.0;
        const double u = 1.0 - t;
        // A cubic Bezier curve worked out by hand, since each pearl needs a point and not a drawn
        // line. Its control points are (-5.5, 9.5), (-2, 14), (5, 13.5) and (9, 8.5). The middle
        // pearl, at t = 0.5, lands at about (1.56, 12.56).
        const double x = u * u * u * -5.5 + 3 * u * u * t * -2.0 + 3 * u * t * t * 5.0 + t * t * t * 9.0;
        const double y = u * u * u * 9.5 + 3 * u * u * t * 14.0 + 3 * u * t * t * 13.5 + t * t * t * 8.5;
        pen.circle(x, y, 1.5);
        pen.outlined(kWhite, line_);
    }
}

// Like the other head parts that do not test head.main, this goes on whichever head onHead is
// given. The coordinates are head units, with the stalk on the crown at y = -9.
void DogOutfit::leaf(const Pen& pen, const HeadPlace&) const {
    cairo_move_to(cr_, 1.0, -9.0);
    cairo_curve_to(cr_, -3.0, -14.0, 3.0, -18.0, 7.0, -16.5);
    cairo_curve_to(cr_, 7.0, -12.0, 4.0, -9.0, 1.0, -9.0);
    cairo_close_path(cr_);
    pen.outlined(kLeafGreen, line_);
    cairo_move_to(cr_, 1.5, -9.5);
    cairo_line_to(cr_, 5.5, -15.0);
    pen.stroke(line_, 0.6);
}

void DogOutfit::headband(const Pen& pen, const HeadPlace&) const {
    const auto band = [this] {
        cairo_move_to(cr_, -9.5, -5.5);
        cairo_curve_to(cr_, -4.0, -8.5, 5.0, -9.0, 10.2, -6.0);
    };
    pen.tube(band, 3.0, kRed, line_);
    pen.polygon({10.0, -6.5, 15.5, -9.5, 14.5, -5.0});
    pen.outlined(kRed, line_);
    pen.polygon({10.0, -5.5, 15.0, -2.5, 12.0, -1.0});
    pen.outlined(kRed, line_);
    // The band's line is laid once more for a thin white stripe down its middle, after the two
    // knot tails, so that the stripe stays on top.
    band();
    pen.stroke(kWhite, 0.9);
}

void DogOutfit::looseHeadband(const Pen& pen, const HeadPlace&) const {
    // The gym headband of old, slipped askew over the ear.
    const auto band = [this] {
        // Starts high at the front and drops to (10, 1) behind, whereas the tight headband keeps
        // both ends at nearly one height. That difference makes it look slipped.
        cairo_move_to(cr_, -8.5, -8.0);
        cairo_curve_to(cr_, -2.0, -9.5, 6.0, -4.0, 10.0, 1.0);
    };
    pen.tube(band, 2.8, Rgb::hex(0xef8f8b), line_);
    pen.polygon({10.0, 0.5, 13.0, 6.5, 9.0, 4.0});
    pen.outlined(Rgb::hex(0xef8f8b), line_);
}

void DogOutfit::guardCap(const Pen& pen, const HeadPlace&) const {
    const Rgb cap = Rgb::hex(0x4b5f9e);
    cairo_move_to(cr_, -8.0, -6.5);
    cairo_curve_to(cr_, -9.0, -12.0, -6.0, -16.5, 2.0, -16.5);
    cairo_curve_to(cr_, 9.0, -16.5, 11.0, -11.0, 9.5, -6.0);
    cairo_curve_to(cr_, 4.0, -8.0, -3.0, -8.0, -8.0, -6.5);
    cairo_close_path(cr_);
    pen.outlined(cap, line_);
    // The peak juts forward to x = -16. It is drawn after the crown of the cap, so its root covers
    // the cap's front corner.
    cairo_move_to(cr_, -8.0, -6.5);
    cairo_curve_to(cr_, -12.0, -6.5, -15.0, -5.5, -16.0, -3.5);
    cairo_curve_to(cr_, -12.0, -4.0, -9.0, -4.5, -7.0, -4.8);
    cairo_close_path(cr_);
    pen.outlined(Rgb::hex(0x2f3b66), line_);
    cairo_move_to(cr_, -7.5, -8.0);
    cairo_curve_to(cr_, -2.0, -9.8, 4.0, -9.8, 9.6, -7.8);
    pen.stroke(Rgb::hex(0x2f3b66), 1.8);
    DogBackdrop::starPath(pen, -3.0, -12.5, 2.6, 1.2, 5);
    pen.outlined(kGold, line_);
}

void DogOutfit::afro(const Pen& pen, const HeadPlace&) const {
    const Rgb hair = Rgb::hex(0x5a3a2c);
    const double puffs[][3] = {{-6.5, -9.0, 5.5}, {-3.0, -14.5, 6.0}, {3.5, -16.0, 6.5},
                               {9.0, -11.5, 6.0}, {10.5, -4.5, 4.8},  {2.0, -9.5, 7.0}};
    // All the rims come first and all the fills after them. The fills cover every line inside the
    // hair, leaving one outline round the whole mass. Half of each rim is covered too, which is
    // why it is stroked at twice the outline width.
    for (const auto& p : puffs) {
        pen.circle(p[0], p[1], p[2]);
        pen.stroke(line_, pen.outlineWidth() * 2.0);
    }
    for (const auto& p : puffs) {
        pen.circle(p[0], p[1], p[2]);
        pen.fill(hair);
    }
    pen.circle(-2.0, -15.5, 2.0);
    pen.circle(4.0, -18.0, 1.6);
    pen.fill(hair.lighter(0.25));
}

void DogOutfit::headset(const Pen& pen, const HeadPlace&) const {
    const Rgb set = Rgb::hex(0x3c3f4a);
    const auto band = [this] {
        cairo_move_to(cr_, 4.8, -1.0);
        cairo_curve_to(cr_, 5.5, -7.0, 3.0, -10.5, -2.0, -10.8);
    };
    pen.tube(band, 1.8, set, line_);
    const auto boom = [this] {
        // Band and boom both begin inside the area of the ear cup, which is drawn after them and
        // hides their ends. The microphone likewise covers the boom's far end.
        cairo_move_to(cr_, 4.5, 2.5);
        cairo_curve_to(cr_, 1.0, 10.0, -9.0, 10.5, -14.0, 8.0);
    };
    pen.tube(boom, 1.1, set, line_);
    pen.ellipse(-14.5, 7.8, 2.6, 2.0, 0.3);
    pen.outlined(set, line_);
    pen.ellipse(4.5, 1.5, 3.6, 4.4);
    pen.outlined(set, line_);
    pen.circle(4.5, 1.5, 1.8);
    pen.fill(kRed);
}

void DogOutfit::helmet(const Pen& pen, const HeadPlace&) const {
    // The glass is filled at an opacity of 0.3, so the face stays visible, and the circle is then
    // laid again for its rim.
    pen.circle(-3.5, -1.5, 17.5);
    pen.fill(Rgb::hex(0xcfe8ff), 0.3);
    pen.circle(-3.5, -1.5, 17.5);
    pen.stroke(Rgb::hex(0x5d6f94), 1.4);
    // Without a new sub-path cairo would join any current point to the start of the arc with a
    // straight line. The arc itself is a gleam on the upper front of the glass, 3 units inside the
    // rim.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, -3.5, -1.5, 14.5, -kPi * 0.9, -kPi * 0.6);
    pen.stroke(kWhite, 2.0, 0.9);
    pen.circle(-14.0, -8.0, 1.0);
    pen.fill(kWhite, 0.9);
}

void DogOutfit::chefHat(const Pen& pen, const HeadPlace&) const {
    // The three puffs dip into the band, whose top is at -16, so the hat has no gaps; the lowest
    // points of the puffs lie between -13 and -10.5.
    pen.blob({[&] { pen.circle(-4.0, -16.5, 5.2); }, [&] { pen.circle(2.0, -19.0, 6.0); },
              [&] { pen.circle(7.5, -15.5, 5.0); }, [&] { pen.roundRect(-6.0, -16.0, 14.0, 8.5, 1.5); }},
             kWhite, line_);
    cairo_move_to(cr_, -6.0, -10.0);
    cairo_curve_to(cr_, -1.0, -11.0, 4.0, -11.0, 8.0, -10.0);
    pen.stroke(Rgb::hex(0xd7d3e4), 1.0);
}

void DogOutfit::horns(const Pen& pen, const HeadPlace&) const {
    // The same horn twice, shifted sideways. The tip lies 2 units behind the middle of its base,
    // so both horns lean back.
    for (double dx : {-4.0, 4.5}) {
        cairo_move_to(cr_, dx - 2.5, -8.0);
        cairo_curve_to(cr_, dx - 3.0, -13.0, dx - 1.0, -16.0, dx + 2.0, -17.5);
        cairo_curve_to(cr_, dx + 0.5, -14.5, dx + 1.0, -11.0, dx + 2.5, -8.5);
        cairo_close_path(cr_);
        pen.outlined(Rgb::hex(0xf3e6c4), line_);
    }
}

void DogOutfit::crown(const Pen& pen, const HeadPlace& head) const {
    // A form has one crown, so further heads go without it.
    if (!head.main) {
        return;
    }
    cairo_move_to(cr_, -6.5, -9.0);
    cairo_line_to(cr_, -8.0, -19.0);
    cairo_line_to(cr_, -3.5, -14.5);
    cairo_line_to(cr_, 0.5, -21.5);
    cairo_line_to(cr_, 4.5, -14.5);
    cairo_line_to(cr_, 9.0, -19.0);
    cairo_line_to(cr_, 7.5, -9.0);
    cairo_close_path(cr_);
    pen.outlined(kGold, line_);
    pen.roundRect(-7.0, -11.5, 15.0, 3.2, 1.0);
    pen.outlined(kGold.darker(0.1), line_);
    // These repeat the three tall points of the outline above, so moving a point means moving its
    // jewel as well. The lower points between them carry none.
    const double jewels[][2] = {{-8.0, -19.0}, {0.5, -21.5}, {9.0, -19.0}};
    for (const auto& j : jewels) {
        pen.circle(j[0], j[1], 1.4);
        pen.outlined(Rgb::hex(0xe85a8a), line_);
    }
    pen.circle(0.5, -10.0, 1.3);
    pen.fill(Rgb::hex(0x6ac6f0));
}

void DogOutfit::hairBow(const Pen& pen, const HeadPlace& head) const {
    if (!head.main) {
        return;
    }
    // A big ribbon bow on the crown.
    const Rgb ribbon = Rgb::hex(0xe5427a);
    pen.polygon({2.0, -10.0, -6.0, -16.0, -5.0, -6.5});
    pen.outlined(ribbon, line_);
    pen.polygon({2.0, -10.0, 10.0, -16.5, 9.5, -6.0});
    pen.outlined(ribbon, line_);
    // The knot covers the spot at (2, -10) where the two ribbon loops meet in sharp corners.
    pen.circle(2.0, -10.0, 2.2);
    pen.outlined(ribbon.darker(0.15), line_);
}

void DogOutfit::glasses(const Pen& pen, const HeadPlace&) const {
    const Point eye = HeadShape::eyeOf();
    // The lens is sized from the eye: a factor of 1 gives 2.45 and a half width of 3.43, so larger
    // eyes get larger glasses. lashes uses the same 2.45.
    const double er = 2.45 * look_.eye;
    const double r = er * 1.4;
    pen.roundRect(eye.x - r, eye.y - r * 0.85, r * 2.0, r * 1.7, r * 0.6);
    pen.fill(kWhite, 0.3);
    pen.roundRect(eye.x - r, eye.y - r * 0.85, r * 2.0, r * 1.7, r * 0.6);
    pen.stroke(Rgb::hex(0x3b3f5c), 1.3);
    // One piece runs back from the lens to a fixed point on the side of the head, the other is a
    // short stub forward over the nose. Both go in a single stroke.
    cairo_move_to(cr_, eye.x + r, eye.y - 0.5);
    cairo_line_to(cr_, 7.5, -3.0);
    cairo_move_to(cr_, eye.x - r, eye.y);
    cairo_line_to(cr_, eye.x - r - 1.5, eye.y + 0.8);
    pen.stroke(Rgb::hex(0x3b3f5c), 1.1);
}

void DogOutfit::sunglasses(const Pen& pen, const HeadPlace&) const {
    const Point eye = HeadShape::eyeOf();
    // The side arm is drawn first so that the lens hides its front end. Unlike the clear glasses,
    // these have a fixed size that does not follow the look's eye factor.
    cairo_move_to(cr_, eye.x + 3.0, eye.y - 1.0);
    cairo_line_to(cr_, 8.0, -3.5);
    pen.stroke(Rgb::hex(0x2b2233), 1.3);
    const auto lens = [&] {
        cairo_new_sub_path(cr_);
        cairo_move_to(cr_, eye.x - 5.5, eye.y - 3.0);
        cairo_curve_to(cr_, eye.x - 2.0, eye.y - 4.2, eye.x + 2.5, eye.y - 4.2, eye.x + 4.5, eye.y - 3.2);
        cairo_curve_to(cr_, eye.x + 4.5, eye.y + 1.5, eye.x + 2.0, eye.y + 3.5, eye.x - 0.5, eye.y + 3.2);
        cairo_curve_to(cr_, eye.x - 3.5, eye.y + 3.0, eye.x - 5.5, eye.y + 0.5, eye.x - 5.5, eye.y - 3.0);
        cairo_close_path(cr_);
    };
    lens();
    pen.outlined(Rgb::hex(0x3a2746), Rgb::hex(0x2b2233));
    cairo_move_to(cr_, eye.x - 3.5, eye.y + 0.5);
    cairo_line_to(cr_, eye.x - 0.5, eye.y - 2.5);
    pen.stroke(Rgb::hex(0xff9ad8), 1.1);
}

void DogOutfit::lashes(const Pen& pen, const HeadPlace&) const {
    const Point eye = HeadShape::eyeOf();
    const double er = 2.45 * look_.eye;
    for (int i = 0; i < 3; ++i) {
        // Three lashes fan over the upper front of the eye, at 0.55, 0.71 and 0.87 of pi. The
        // outer ends turn 0.25 further round, which makes them sweep forward, and reach 1.75 times
        // the eye's radius.
        const double a = -kPi * (0.55 + 0.16 * i);
        cairo_move_to(cr_, eye.x + er * 1.0 * std::cos(a), eye.y + er * 1.0 * std::sin(a));
        cairo_line_to(cr_, eye.x + er * 1.75 * std::cos(a - 0.25), eye.y + er * 1.75 * std::sin(a - 0.25));
    }
    pen.stroke(kInk, 0.9);
}

void DogOutfit::thirdEye(const Pen& pen, const HeadPlace&) const {
    const double r = 2.1;
    pen.ellipse(-1.5, -8.2, r * 1.25, r * 1.25);
    pen.outlined(kWhite, line_);
    // Iris and glint are each set a little further forward than the white, so the eye looks the
    // way the dog faces.
    pen.circle(-1.8, -8.0, r * 0.85);
    pen.fill(Rgb::hex(0x6a3f9a));
    pen.circle(-2.3, -8.6, r * 0.3);
    pen.fill(kWhite);
}

void DogOutfit::scar(const Pen& pen, const HeadPlace&) const {
    cairo_move_to(cr_, -0.5, -9.0);
    cairo_line_to(cr_, 2.5, -2.0);
    pen.stroke(look_.accent.darker(0.2), 1.0);
    for (double t : {0.25, 0.5, 0.75}) {
        // The factors 3 and 7 are the scar line's extent in x and y, so each cross stitch is
        // centred on the line: the middle one sits at (1.0, -5.5).
        const double x = -0.5 + 3.0 * t;
        const double y = -9.0 + 7.0 * t;
        cairo_move_to(cr_, x - 1.3, y + 0.4);
        cairo_line_to(cr_, x + 1.3, y - 0.5);
    }
    pen.stroke(look_.accent.darker(0.2), 0.7);
}

void DogOutfit::tongue(const Pen& pen, const HeadPlace&) const {
    const Snout s = HeadShape::snoutOf(look_);
    // A long tongue out for a lick.
    const double x = s.tipX() + 4.5;
    const double y = s.cy + s.ry - 0.5;
    cairo_move_to(cr_, x - 1.5, y - 1.0);
    cairo_curve_to(cr_, x - 4.5, y + 3.0, x - 2.0, y + 8.5, x + 1.5, y + 8.0);
    cairo_curve_to(cr_, x + 4.0, y + 7.5, x + 3.0, y + 3.0, x + 2.5, y - 1.0);
    cairo_close_path(cr_);
    pen.outlined(kTonguePink, line_);
    cairo_move_to(cr_, x + 0.3, y + 1.0);
    cairo_line_to(cr_, x + 0.3, y + 5.0);
    pen.stroke(Rgb::hex(0xd0606e), 0.8);
}

void DogOutfit::meat(const Pen& pen, const HeadPlace& head) const {
    const Snout s = HeadShape::snoutOf(look_);
    // The mouth's holding point, a little behind the snout's tip. dumbbell and briefcase work out
    // the same point, so all three things sit alike in the jaws.
    const double mx = s.tipX() + 5.5;
    const double my = s.cy + s.ry * 0.75;
    if (!holdsInMouth(head)) {
        return;
    }
    pen.capsule(mx - 10.0, my + 1.0, 1.3, mx + 9.0, my + 1.0, 1.3);
    pen.outlined(kWhite, line_);
    for (double bx : {mx - 10.5, mx + 9.5}) {
        pen.circle(bx, my - 0.2, 1.5);
        pen.outlined(kWhite, line_);
        pen.circle(bx, my + 2.2, 1.5);
        pen.outlined(kWhite, line_);
    }
    // The meat goes over the middle of the bone, leaving the knobs at both ends to show.
    pen.ellipse(mx - 0.5, my + 1.0, 6.2, 4.6, -0.1);
    pen.outlined(Rgb::hex(0xc96a4f), line_);
    pen.ellipse(mx - 1.5, my - 0.6, 3.6, 1.8, -0.2);
    pen.fill(Rgb::hex(0xe8937a));
}

void DogOutfit::dumbbell(const Pen& pen, const HeadPlace& head) const {
    const Snout s = HeadShape::snoutOf(look_);
    const double mx = s.tipX() + 5.5;
    const double my = s.cy + s.ry * 0.75;
    if (!holdsInMouth(head)) {
        return;
    }
    pen.capsule(mx - 9.0, my, 0.9, mx + 9.0, my, 0.9);
    pen.outlined(kSteel, line_);
    // The weights are drawn over the bar's ends, which hides where it stops.
    for (double bx : {mx - 9.0, mx + 8.0}) {
        pen.roundRect(bx - 1.6, my - 5.0, 3.2, 10.0, 1.2);
        pen.outlined(Rgb::hex(0x5c6070), line_);
    }
}

void DogOutfit::briefcase(const Pen& pen, const HeadPlace& head) const {
    const Snout s = HeadShape::snoutOf(look_);
    const double mx = s.tipX() + 5.5;
    const double my = s.cy + s.ry * 0.75;
    if (!holdsInMouth(head)) {
        return;
    }
    // The handle passes through the holding point while the case starts one unit below it, so the
    // case appears to hang from the mouth.
    cairo_move_to(cr_, mx - 3.0, my + 1.0);
    cairo_curve_to(cr_, mx - 3.0, my - 2.0, mx + 3.0, my - 2.0, mx + 3.0, my + 1.0);
    pen.stroke(Rgb::hex(0x6b4a34), 1.3);
    pen.roundRect(mx - 7.0, my + 1.0, 14.0, 10.0, 1.8);
    pen.outlined(Rgb::hex(0xa8744e), line_);
    pen.roundRect(mx - 1.2, my + 2.4, 2.4, 1.8, 0.4);
    pen.fill(kGold);
}

void DogOutfit::speedLines(const Pen&, const HeadPlace&) const {
    // An eating dog stands still at its food, so it leaves no lines behind.
    if (fig_.pose() == DogPose::Eat) {
        return;
    }
    const Point t = sk_.onBody(1.1, 0.0);
    // Each row is a height and a length. The lines start 4 units behind a point just past the
    // rump, with the middle one the longest.
    const double lines[][2] = {{-6.0, 8.0}, {0.0, 12.0}, {6.0, 7.0}};
    for (const auto& l : lines) {
        cairo_move_to(cr_, t.x + 4.0, t.y + l[0]);
        cairo_line_to(cr_, t.x + 4.0 + l[1], t.y + l[0]);
    }
    pen_.stroke(look_.accent, 1.6, 0.8);
}

void DogOutfit::sweat(const Pen&, const HeadPlace&) const {
    const double hs = look_.headSize;
    const HeadPlace& head = sk_.mainHead();
    // Up and behind the main head, scaled with the head: a size of 11 puts the first drop 11.55
    // back and 9.35 up. The second is smaller, further back and lower, as if it had flown off
    // before.
    const Point p = {head.centre.x + hs * 1.05, head.centre.y - hs * 0.85};
    for (int i = 0; i < 2; ++i) {
        const double x = p.x + i * 3.6;
        const double y = p.y + i * 4.2;
        const double r = i == 0 ? 2.0 : 1.5;
        cairo_move_to(cr_, x, y - r * 2.2);
        cairo_curve_to(cr_, x + r * 1.4, y - r * 0.4, x + r, y + r, x, y + r);
        cairo_curve_to(cr_, x - r, y + r, x - r * 1.4, y - r * 0.4, x, y - r * 2.2);
        cairo_close_path(cr_);
        pen_.outlined(Rgb::hex(0x9fd8f5), Rgb::hex(0x4f8db3));
    }
}

void DogOutfit::heart(const Pen&, const HeadPlace&) const {
    const double hs = look_.headSize;
    const HeadPlace& head = sk_.mainHead();
    // The heart belongs between two heads, so a form with one head gets none.
    if (sk_.heads.size() < 2) {
        return;
    }
    const Point a = sk_.heads.front().centre;
    const Point b = head.centre;
    const double x = (a.x + b.x) / 2.0 - hs * 0.9;
    // With y growing downward the smaller value is the higher head, so the heart clears both.
    // Heads at -40 and -46 with a size of 11 put it at -53.7.
    const double y = std::min(a.y, b.y) - hs * 0.7;
    const double r = 3.0;
    cairo_move_to(cr_, x, y + r * 1.2);
    cairo_curve_to(cr_, x - r * 2.2, y - r * 0.2, x - r * 0.9, y - r * 1.8, x, y - r * 0.6);
    cairo_curve_to(cr_, x + r * 0.9, y - r * 1.8, x + r * 2.2, y - r * 0.2, x, y + r * 1.2);
    cairo_close_path(cr_);
    pen_.outlined(Rgb::hex(0xf47d95), line_);
}

void DogOutfit::glitter(const Pen&, const HeadPlace&) const {
    // Differs from the stars only in colour and in having one more sparkle.
    sparkles(Rgb::hex(0xfff0a0), 5);
}

void DogOutfit::stars(const Pen&, const HeadPlace&) const {
    sparkles(Rgb::hex(0xffe066), 4);
}

void DogOutfit::musicNotes(const Pen&, const HeadPlace&) const {
    // Each row holds an offset in body lengths, an offset in body heights, and a mark above zero
    // for a joined pair. The notes spread out with the dog but keep their own size.
    const double notes[][3] = {{-1.6, -2.2, 0.0}, {1.2, -2.4, 1.0}, {1.9, -1.2, 0.0}};
    const Rgb colours[] = {Rgb::hex(0xf06fa8), Rgb::hex(0x6fa8f0), Rgb::hex(0x8ad06a)};
    for (int i = 0; i < 3; ++i) {
        const double x = sk_.body.x + notes[i][0] * look_.bodyLength;
        const double y = sk_.body.y + notes[i][1] * look_.bodyHeight;
        const bool pair = notes[i][2] > 0.0;
        const auto stem = [&] {
            cairo_move_to(cr_, x + 1.8, y);
            cairo_line_to(cr_, x + 1.8, y - 7.0);
            // A pair is one unbroken line: up the first stem, along the beam and down the second,
            // which ends 6 units over, where the second note head is drawn. A single note gets a
            // curved tail instead.
            if (pair) {
                cairo_line_to(cr_, x + 7.8, y - 8.5);
                cairo_line_to(cr_, x + 7.8, y - 1.5);
            } else {
                cairo_curve_to(cr_, x + 4.0, y - 5.5, x + 5.5, y - 5.0, x + 5.0, y - 2.5);
            }
        };
        pen_.tube(stem, 1.2, colours[i], line_);
        pen_.ellipse(x, y, 2.2, 1.6, -0.4);
        if (pair) {
            pen_.ellipse(x + 6.0, y - 1.5, 2.2, 1.6, -0.4);
        }
        pen_.outlined(colours[i], line_);
    }
}

void DogOutfit::fork(const Pen&, const HeadPlace&) const {
    const double hs = look_.headSize;
    const HeadPlace& head = sk_.mainHead();
    // A big fork stood up in front like a guard's spear.
    const double x = std::min(sk_.feet[0].x, head.centre.x) - hs * 1.9;
    const double top = sk_.body.y - look_.bodyHeight - hs * 1.2;
    // The shaft runs from just above the ground to 8 below the top, where it meets the bottom of
    // the curve that joins the outer tines.
    pen_.capsule(x, -0.5, 1.1, x, top + 8.0, 1.1);
    pen_.outlined(kSteel, line_);
    const auto tines = [&] {
        cairo_move_to(cr_, x - 4.0, top);
        cairo_line_to(cr_, x - 4.0, top + 5.0);
        cairo_curve_to(cr_, x - 4.0, top + 8.5, x + 4.0, top + 8.5, x + 4.0, top + 5.0);
        cairo_line_to(cr_, x + 4.0, top);
        for (double dx : {-1.3, 1.3}) {
            cairo_move_to(cr_, x + dx, top);
            cairo_line_to(cr_, x + dx, top + 6.0);
        }
    };
    pen_.tube(tines, 1.2, kSteel, line_);
}

void DogOutfit::clapper(const Pen&, const HeadPlace&) const {
    // A film clapperboard set down in front.
    const double w = 16.0;
    // Placed by its rear edge, which stays one leg width and one unit ahead of the foot. With a
    // leg width of 4 the board spans from 21 to 5 units in front of it.
    const double x = sk_.feet[0].x - look_.legWidth - w - 1.0;
    const Rgb board = Rgb::hex(0x4a4458);
    pen_.roundRect(x, -12.0, w, 11.5, 1.2);
    pen_.outlined(board, line_);
    for (double y : {-8.0, -4.5}) {
        cairo_move_to(cr_, x + 2.5, y);
        cairo_line_to(cr_, x + w - 2.5, y);
    }
    pen_.stroke(kWhite, 0.9);
    DogBackdrop::starPath(pen_, x + w - 4.0, -2.6, 1.6, 0.7, 5);
    pen_.fill(kGold);
    const PenState state(pen_);
    // The hinge is the board's upper front corner. Turning by -0.4 about it lifts the rear end, so
    // the clapper stands open.
    cairo_translate(cr_, x, -12.5);
    cairo_rotate(cr_, -0.4);
    pen_.roundRect(0.0, -4.0, w, 4.0, 0.8);
    pen_.outlined(kWhite, line_);
    for (int i = 0; i < 4; ++i) {
        // Four slanted stripes, 3.9 apart. The last one ends at 15.1, still within the bar's
        // length of 16, so a narrower board would need new spacing.
        pen_.polygon({1.2 + i * 3.9, -4.0, 3.4 + i * 3.9, -4.0, 2.0 + i * 3.9, 0.0, -0.2 + i * 3.9, 0.0});
        pen_.fill(board);
    }
}

void DogOutfit::newspaper(const Pen&, const HeadPlace&) const {
    // The paper needs free front paws, so a form on four legs gets none, and neither does one that
    // is eating.
    if (look_.stance != Stance::Upright || fig_.pose() == DogPose::Eat) {
        return;
    }
    // The job adverts, held up before the chest: headline, columns, one advert ringed in red.
    const Point a = sk_.feet[0];
    const Point b = sk_.feet[1];
    const PenState state(pen_);
    // Centred between the first two feet, which are the raised front paws here, so the paper moves
    // with them.
    cairo_translate(cr_, (a.x + b.x) / 2.0 - 1.0, (a.y + b.y) / 2.0 - 3.0);
    cairo_rotate(cr_, -0.12);
    pen_.roundRect(-8.5, -10.0, 17.0, 20.0, 0.8);
    pen_.outlined(Rgb::hex(0xf6f2e6), line_);
    pen_.roundRect(-6.5, -8.0, 13.0, 2.6, 0.4);
    pen_.fill(Rgb::hex(0x4a4a55));
    // Six lines of print, from -3.5 to 7.5, in two columns with a gap between them; the next would
    // be at 9.7, too near the paper's lower edge at 10.
    for (double y = -3.5; y < 8.0; y += 2.2) {
        cairo_move_to(cr_, -6.5, y);
        cairo_line_to(cr_, -1.0, y);
        cairo_move_to(cr_, 1.0, y);
        cairo_line_to(cr_, 6.5, y);
    }
    pen_.stroke(Rgb::hex(0x9a98a6), 0.7);
    pen_.ellipse(3.8, 2.5, 4.0, 3.2);
    pen_.stroke(kRed, 1.1);
    // Leaves the paper's tilted frame so that the paw can be drawn in the dog's coordinates. The
    // save right after gives the PenState above a state to restore at the end of the scope;
    // without it the restores would outnumber the saves.
    cairo_restore(cr_);
    cairo_save(cr_);
    // The near paw over the paper's edge.
    const double w = look_.legWidth;
    pen_.ellipse(a.x - w * 0.2, a.y, w * 0.78, w * 0.55);
    pen_.outlined(look_.coat, line_);
}

void DogOutfit::flag(const Pen&, const HeadPlace&) const {
    // The flag it plants on the star it reaches: a paw print on white, on a pole beside it.
    const HeadPlace& head = sk_.mainHead();
    const double hs = look_.headSize;
    // Set out like the fork but a little nearer to the dog, and ahead of both foot and head in the
    // same way.
    const double x = std::min(sk_.feet[0].x, head.centre.x) - hs * 1.6;
    const double top = sk_.body.y - look_.bodyHeight - hs * 1.5;
    pen_.capsule(x, -0.5, 0.9, x, top, 0.9);
    pen_.outlined(kSteel, line_);
    // The cloth flies forward from the pole. Its lower edge is the upper curve moved down by 11
    // and traced backward, so both edges wave together.
    cairo_move_to(cr_, x, top);
    cairo_curve_to(cr_, x - 5.0, top - 2.0, x - 10.0, top + 2.0, x - 16.0, top);
    cairo_line_to(cr_, x - 16.0, top + 11.0);
    cairo_curve_to(cr_, x - 10.0, top + 13.0, x - 5.0, top + 9.0, x, top + 11.0);
    cairo_close_path(cr_);
    pen_.outlined(kWhite, line_);
    const double px = x - 8.0;
    const double py = top + 6.5;
    // The pad and the four toes are gathered in one path and filled at once. All are placed from
    // one centre, so the print can be moved as a whole.
    pen_.ellipse(px, py + 1.5, 2.4, 1.9);
    pen_.circle(px - 2.9, py - 1.2, 1.0);
    pen_.circle(px - 1.0, py - 2.6, 1.0);
    pen_.circle(px + 1.2, py - 2.6, 1.0);
    pen_.circle(px + 3.0, py - 1.2, 1.0);
    pen_.fill(Rgb::hex(0xe8564f));
}

}  // namespace assetgen
