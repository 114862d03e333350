/*
 * Paints one head as layers of flat outlined shapes, with the skull at the origin and the snout to
 * the left. The muzzle ellipse is worked out once from the look, and the jaw, nose, mouth and
 * fangs are placed from it, so a longer snout carries them along. draw() fixes the layer order,
 * because later layers hide the joins of earlier ones. The caller must already have set the head's
 * local frame on the pen's cairo context: the centre, angle, scale and mirror of the HeadPlace are
 * not applied here.
 */
#include "tools/assetgen/dogs/HeadShape.h"

#include <cmath>

#include "tools/assetgen/dogs/Palette.h"

namespace assetgen {

namespace {
using namespace palette;
const Rgb kMouth = Rgb::hex(0x9e3f3a);
const Rgb kBlush = Rgb::hex(0xf59a9a);
}  // namespace

// Look, pen and head are kept as references and must outlive this object; the coat is darkened
// once here by the head's shade.
HeadShape::HeadShape(const DogLook& look, const Pen& pen, const HeadPlace& head, Rgb outline)
    : look_(look),
      pen_(pen),
      head_(head),
      coat_(look.coat.darker(head.shade)),
      line_(outline),
      snout_(snoutOf(look)) {}

// A longer snout moves the centre left and widens the ellipse together, so its base stays inside
// the skull while the tip reaches out. At snout 0 it spans -10.6 to -1.4, at snout 1 it spans
// -17.6 to -2.4.
Snout HeadShape::snoutOf(const DogLook& look) {
    return {-6.0 - 4.0 * look.snout, 3.0, 4.6 + 3.0 * look.snout, look.has(kJowls) ? 5.8 : 5.0};
}

// Measured from the muzzle so the jaw follows its length. At snout 1 without jowls the tip is at x
// = -17.6 + 2.66 = -14.94 and y = 3 + 5 + 3.2 = 11.2.
Point HeadShape::jawTipOf(const DogLook& look) {
    const Snout s = snoutOf(look);
    return {s.tipX() + s.rx * 0.35, s.cy + s.ry + 3.2};
}

void HeadShape::draw() const {
    // Hanging ears are drawn over the skull.
    const bool floppy = look_.ears == EarShape::Floppy || look_.ears == EarShape::Silky;
    // The far ear goes first, so the skull hides its root.
    ear(false);
    if (!floppy) {
        ear(true);
    }
    // The jaw must come before the skull, which then covers most of its hinge end.
    if (head_.mouthOpen) {
        jaw();
    }
    skull();
    if (floppy) {
        ear(true);
    }
    face();
}

// Merges skull, muzzle and fur into one silhouette without inner seams. The shapes are lambdas
// because the blob traces each of them twice, once for the outline and once for the fill.
void HeadShape::skull() const {
    cairo_t* cr = pen_.cr();
    const Snout& s = snout_;
    const auto skullPath = [&] { pen_.ellipse(0.0, 0.0, 10.5, 9.8); };
    const auto snoutPath = [&] { pen_.ellipse(s.cx, s.cy, s.rx, s.ry, -0.05); };
    // Adds no path at all when the look has none of these features, and the blob then draws
    // nothing for it.
    const auto cheeks = [&] {
        if (look_.scruffy) {
            pen_.polygon({6.5, 2.0, 13.5, 5.5, 7.5, 7.5});
            pen_.polygon({3.0, 6.5, 7.5, 12.5, 0.0, 9.0});
        }
        if (look_.has(kCrest)) {
            // Wild fur standing up on the brow.
            pen_.polygon({-8.5, -5.0, -9.5, -12.5, -5.5, -8.0});
            pen_.polygon({-6.0, -7.5, -4.5, -15.0, -2.0, -8.5});
        }
        if (look_.has(kJowls)) {
            pen_.ellipse(1.0, 7.0, 7.5, 4.5);
        }
    };
    pen_.blob({skullPath, snoutPath, cheeks}, coat_, line_);
    // A paler muzzle and chin.
    const PenState clip(pen_);
    // Clipping to the muzzle path keeps the pale patch off the outline, which lies outside that
    // path. The clip must end with this scope, or it would cut away the face drawn next.
    snoutPath();
    cairo_clip(cr);
    // Set low so the bridge of the snout keeps the coat colour: with ry 5 the patch runs from
    // about y = 1.0 to 8.2, and the clip trims what passes the chin at 8.0.
    pen_.ellipse(s.cx + 0.6, s.cy + 1.6, s.rx * 0.95, s.ry * 0.72);
    pen_.fill(look_.belly.darker(head_.shade));
}

void HeadShape::ear(bool nearEar) const {
    cairo_t* cr = pen_.cr();
    const Rgb outer = nearEar ? coat_ : coat_.darker(0.12);
    const Rgb inner = look_.accent.mix(kTonguePink, 0.35).darker(head_.shade);
    const PenState state(pen_);
    // Both ears share the coordinates below; the far one is only shifted towards the snout and up,
    // so it shows beside the near one.
    if (!nearEar) {
        cairo_translate(cr, -4.8, -1.2);
    }
    switch (look_.ears) {
        case EarShape::Round:
            pen_.circle(5.0, -7.5, 4.4);
            pen_.outlined(outer, line_);
            pen_.circle(5.0, -7.3, 2.5);
            pen_.fill(inner);
            break;
        case EarShape::Pointed:
        // One outline serves both shapes, with only the height and sideways lean of the tip
        // changing. The inner ear follows the same tip 3.2 units lower, which leaves an even rim.
        case EarShape::Tall: {
            const double tip = look_.ears == EarShape::Tall ? -22.0 : -17.5;
            const double lean = look_.ears == EarShape::Tall ? 5.0 : 6.0;
            cairo_move_to(cr, 0.5, -6.0);
            cairo_curve_to(cr, 1.5, -11.0, lean - 2.5, tip + 1.5, lean, tip);
            cairo_curve_to(cr, lean + 2.0, tip + 2.0, 9.5, -11.0, 9.5, -4.5);
            cairo_close_path(cr);
            pen_.outlined(outer, line_);
            cairo_move_to(cr, 2.8, -7.0);
            cairo_curve_to(cr, 3.5, -10.5, lean - 1.2, tip + 4.0, lean, tip + 3.2);
            cairo_curve_to(cr, lean + 1.2, tip + 4.5, 7.5, -10.5, 7.4, -6.5);
            cairo_close_path(cr);
            pen_.fill(inner);
            break;
        }
        case EarShape::Silky:
            // The skull hides the lower part of the far ear, so a small tuft above the crown is
            // enough.
            if (!nearEar) {
                pen_.ellipse(2.0, -9.0, 5.0, 3.4, -0.4);
                pen_.outlined(look_.accent.darker(0.1 + head_.shade), line_);
                break;
            }
            // A long silky lock from the crown down past the jaw, waved at its end.
            cairo_move_to(cr, -1.5, -9.5);
            cairo_curve_to(cr, 7.0, -13.5, 13.5, -7.0, 12.5, 4.0);
            cairo_curve_to(cr, 12.0, 10.0, 14.5, 13.0, 12.0, 17.5);
            cairo_curve_to(cr, 10.0, 21.0, 6.0, 20.5, 5.0, 17.0);
            cairo_curve_to(cr, 3.5, 13.0, 6.0, 11.0, 4.5, 6.0);
            cairo_curve_to(cr, 3.5, 0.0, 2.0, -5.0, -1.5, -9.5);
            cairo_close_path(cr);
            pen_.outlined(look_.accent.darker(head_.shade), line_);
            cairo_move_to(cr, 7.0, -5.0);
            cairo_curve_to(cr, 9.5, 2.0, 8.0, 9.0, 9.5, 15.0);
            pen_.stroke(look_.accent.lighter(0.4), 1.0, 0.8);
            break;
        case EarShape::Floppy:
            if (!nearEar) {
                pen_.ellipse(2.0, -8.5, 4.5, 3.2, -0.5);
                pen_.outlined(look_.accent.darker(0.1), line_);
                break;
            }
            cairo_move_to(cr, 0.5, -8.5);
            cairo_curve_to(cr, 8.0, -12.0, 12.0, -6.5, 11.0, 2.5);
            cairo_curve_to(cr, 10.5, 7.0, 5.8, 7.0, 5.2, 3.0);
            cairo_curve_to(cr, 4.6, -1.0, 2.5, -4.5, 0.5, -8.5);
            cairo_close_path(cr);
            pen_.outlined(look_.accent.darker(head_.shade), line_);
            break;
    }
}

// Built from back to front: the mouth wedge, then the jaw over its lower edge, then the tongue
// resting on the jaw.
void HeadShape::jaw() const {
    // The lower jaw dropped open, the mouth and tongue showing.
    const Snout& s = snout_;
    const double hingeX = s.cx + s.rx * 0.55;
    const double hingeY = s.cy + 2.5;
    const Point tip = jawTipOf(look_);
    const double tipX = tip.x;
    const double tipY = tip.y;
    pen_.polygon({hingeX, hingeY - 1.0, s.tipX() + 1.0, s.cy + 1.5, tipX - 1.5, tipY - 0.5});
    pen_.outlined(kMouth, line_);
    pen_.capsule(hingeX, hingeY, 3.0, tipX, tipY, kJawTipRadius);
    pen_.outlined(coat_, line_);
    pen_.ellipse(tipX + 0.8, tipY - 2.3, 2.8, 1.5, -0.3);
    pen_.fill(kTonguePink);
}

void HeadShape::face() const {
    cairo_t* cr = pen_.cr();
    const Snout& s = snout_;
    const Point eye = eyeOf();
    // The parts of the eye, its halo and the brow are all multiples of this radius, so they keep
    // their proportions when the look changes the eye size.
    const double er = 2.45 * look_.eye;

    // Rosy cheeks; the party-goer after five glows red.
    const bool flushed = look_.has(kShirtTie);
    pen_.ellipse(1.5, 4.2, flushed ? 3.8 : 2.9, flushed ? 2.3 : 1.7);
    pen_.fill(flushed ? Rgb::hex(0xf0787a) : kBlush, flushed ? 0.75 : 0.5);

    if (look_.glowingEyes) {
        // Eyes that shine in the dark: a halo, a bright iris, a slit pupil.
        const Rgb glow = Rgb::hex(0xd9ff5c);
        pen_.circle(eye.x, eye.y, er * 1.9);
        pen_.fill(glow, 0.25);
        pen_.ellipse(eye.x, eye.y, er * 0.95, er * 1.05);
        pen_.outlined(glow, Rgb::hex(0x8fbf2a));
        pen_.ellipse(eye.x, eye.y, er * 0.22, er * 0.8);
        pen_.fill(kInk);
    } else {
        pen_.ellipse(eye.x, eye.y, er * 0.92, er);
        pen_.fill(kInk);
        pen_.circle(eye.x - er * 0.3, eye.y - er * 0.38, er * 0.36);
        pen_.fill(kWhite);
        pen_.circle(eye.x + er * 0.35, eye.y + er * 0.4, er * 0.15);
        pen_.fill(kWhite);
    }
    // The end nearer the snout is the lower one, as y grows downwards, which gives a stern look.
    if (look_.has(kBrows)) {
        cairo_move_to(cr, eye.x - er * 1.1, eye.y - er * 1.25);
        cairo_line_to(cr, eye.x + er * 1.0, eye.y - er * 1.65);
        pen_.stroke(line_, 1.5);
    }

    // Nose at the tip of the snout, with a shine.
    const double nx = s.tipX() + 2.0;
    // The nose sits above the muzzle's middle and juts about 0.7 past its tip. The closed mouth is
    // placed from this point, so moving the nose moves the mouth too.
    const double ny = s.cy - s.ry * 0.45;
    pen_.ellipse(nx, ny, 2.7, 2.0, -0.2);
    pen_.fill(kInk);
    pen_.ellipse(nx - 0.7, ny - 0.7, 0.9, 0.55, -0.2);
    pen_.fill(kWhite, 0.8);

    // An open mouth takes precedence over the grin, as jaw() has already drawn it. A closed grin
    // shows no fangs even when the look has them.
    if (!head_.mouthOpen && look_.grin) {
        // A wide grin of shining white teeth.
        cairo_move_to(cr, nx + 0.5, ny + 2.6);
        cairo_curve_to(cr, nx + 3.0, ny + 3.6, nx + 8.0, ny + 3.6, nx + 11.0, ny + 2.2);
        cairo_curve_to(cr, nx + 10.0, ny + 7.5, nx + 2.5, ny + 8.0, nx + 0.5, ny + 2.6);
        cairo_close_path(cr);
        pen_.outlined(kWhite, line_);
        // The gaps between the teeth gather in one path and are stroked together after the loop.
        for (double t : {3.2, 5.8, 8.4}) {
            cairo_move_to(cr, nx + t, ny + 3.4);
            cairo_line_to(cr, nx + t, ny + 5.6);
        }
        pen_.stroke(line_, 0.5);
        const double sx = nx + 11.5;
        const double sy = ny + 1.0;
        cairo_move_to(cr, sx, sy - 2.6);
        cairo_line_to(cr, sx, sy + 2.6);
        cairo_move_to(cr, sx - 2.6, sy);
        cairo_line_to(cr, sx + 2.6, sy);
        pen_.stroke(kWhite, 0.9);
    } else if (!head_.mouthOpen) {
        cairo_move_to(cr, nx + 0.4, ny + 1.8);
        cairo_curve_to(cr, nx + 0.6, ny + 4.2, nx + 3.0, ny + 4.6, nx + 4.5, ny + 3.4);
        cairo_curve_to(cr, nx + 5.5, ny + 5.2, nx + 8.0, ny + 5.2, nx + 9.0, ny + 3.6);
        pen_.stroke(line_, 1.0);
        if (look_.has(kFangs)) {
            pen_.polygon({nx + 5.0, ny + 4.4, nx + 6.4, ny + 4.6, nx + 5.9, ny + 6.9});
            pen_.outlined(kWhite, line_);
        }
    } else if (look_.has(kFangs)) {
        pen_.polygon({s.tipX() + 1.8, s.cy + 1.6, s.tipX() + 3.4, s.cy + 1.8, s.tipX() + 2.8, s.cy + 3.9});
        pen_.outlined(kWhite, line_);
    }
}

}  // namespace assetgen
