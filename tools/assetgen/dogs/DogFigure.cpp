/*
 * Turns a dog's look and pose into a picture in two stages. The constructor works out a skeleton
 * once: trunk first, then hips and feet, then neck, tail and heads, each step building on points
 * set before it. Drawing then only reads that skeleton and paints from back to front, with the
 * outfit called in between layers so that clothes and headwear land at the right depth.
 * Coordinates have y growing downwards with the ground at 0, and the dog faces towards negative x,
 * so raising something means subtracting from y.
 */
#include "tools/assetgen/dogs/DogFigure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/assetgen/dogs/DogOutfit.h"
#include "tools/assetgen/dogs/HeadShape.h"

namespace assetgen {

namespace {

constexpr double kOutline = 1.3;
// Painted at 0.2 opacity, so the backdrop shows through the shadow.
const Rgb kShadow = Rgb::hex(0x5a3a28);

// The heads behind the main one, in drawing order: offsets in head sizes from where the main head
// sits upright, their size, their turn, and whether they look back over the body.
struct ExtraHead {
    double dx;
    double dy;
    double scale;
    // The turn is applied after mirroring, so its sense flips: a positive angle lifts the nose of
    // a head looking forwards, a negative one lifts the nose of a head looking back.
    double angle;
    bool back;
};
// Only the Fan grows with the number of heads; Row and Cluster pick from fixed places. The order
// of the list matters, because layOut() derives each head's shade from it and draw() lets later
// heads cover earlier ones.
std::vector<ExtraHead> extraHeads(const DogLook& look) {
    const int extras = look.heads - 1;
    if (extras <= 0) {
        return {};
    }
    switch (look.headLayout) {
        case HeadLayout::Row:
            // Evenly along the back, the middle one raised: every head and its hat stands clear.
            return {{3.5, -0.15, 0.86, -0.12, true}, {1.8, -1.2, 0.9, 0.06, false}};
        case HeadLayout::Fan: {
            // On an arc over the shoulders, from above the main head round to over the rump; the
            // ones past the top look back. Drawn from the rump forwards.
            std::vector<ExtraHead> fan;
            const double first = 2.6;
            const double last = -0.3;
            for (int i = extras - 1; i >= 0; --i) {
                // Spreads the heads evenly from 2.6 down to -0.3 radians. With seven extras, i = 6
                // gives -0.3, low over the rump, and i = 0 gives 2.6, just above the main head.
                // The heads for i = 3 to 6 fall below a quarter turn and look back, the other
                // three look forwards. The max() avoids dividing by zero for a single extra, which
                // then sits at 2.6.
                const double a = first + (last - first) * i / std::max(1, extras - 1);
                const bool back = a < std::numbers::pi / 2.0;
                fan.push_back({1.75 + 2.55 * std::cos(a), -0.3 - 2.35 * std::sin(a), 0.6,
                               back ? -0.15 - 0.25 * std::cos(a) : 0.25 * std::cos(a), back});
            }
            return fan;
        }
        case HeadLayout::Cluster:
            break;
    }
    if (extras == 1) {
        return {{1.25, -1.35, 0.92, -0.15, true}};
    }
    return {{1.95, -0.85, 0.85, -0.2, true}, {0.45, -1.75, 0.88, 0.3, false}};
}

}  // namespace

// Keeps a reference to the look, not a copy, so the look must outlive the figure. The skeleton is
// computed only here; changing the look afterwards would leave it out of step with the drawing.
DogFigure::DogFigure(const DogLook& look, DogPose pose) : look_(look), pose_(pose) {
    layOut();
}

// The order is binding: onBody() depends on the body's radii, tilt and centre, so these must be
// final before hips, neck and tail are taken from it, and the heads in turn need the neck and the
// feet.
void DogFigure::layOut() {
    const DogLook& L = look_;
    const bool dance = pose_ == DogPose::Stand && L.dancing;
    // An upright form drops to all fours to eat.
    const bool onHindLegs = L.stance == Stance::Upright && pose_ != DogPose::Eat;
    // Negative is up: the whole trunk rises by 1.8 in mid-stride, while the feet keep their own
    // heights.
    const double bob = pose_ == DogPose::Walk ? -1.8 : 0.0;
    sk_.bodyRx = L.bodyLength;
    sk_.bodyRy = L.bodyHeight;
    sk_.tilt = pose_ == DogPose::Eat ? -0.13 : (dance ? 0.1 : 0.0);
    if (onHindLegs) {
        // Chest up, the rump over the hind feet.
        sk_.tilt = pose_ == DogPose::Walk ? 1.12 : 1.2;
        // With the body at the origin, onBody() gives plain offsets from its centre. The lower of
        // the two rear hips is then placed exactly one leg length above the ground, whatever the
        // tilt does to the rump.
        sk_.body = {0.0, 0.0};
        const double rump = std::max(sk_.onBody(0.52, 0.45).y, sk_.onBody(0.70, 0.45).y);
        sk_.body = {0.0, -L.legLength - rump + bob};
    } else {
        sk_.body = {0.0, -L.legLength - L.bodyHeight * 0.62 + bob};
    }
    // The factor 0.87 + 0.2 * fat is the bottom of the sag in trunkPath(): its centre at 0.42 plus
    // its half height of 0.45 + 0.2 * fat. Change both together. For height 21, fat 1.3 and legs
    // of 5, the usual standing height is -18.02, but the belly needs 21 * 1.13 + 1.5 = 25.23, so
    // min() picks -25.23, the higher position.
    if (L.fat > 0.0) {
        // Keep a sagging belly off the ground.
        sk_.body.y = std::min(sk_.body.y, -(L.bodyHeight * (0.87 + 0.2 * L.fat) + 1.5) + bob);
    }
    // Hips, feet, step and lift share one index: 0 front near, 1 front far, 2 rear near, 3 rear
    // far.
    sk_.hips = {sk_.onBody(-0.58, 0.45), sk_.onBody(-0.40, 0.45), sk_.onBody(0.52, 0.45),
                sk_.onBody(0.70, 0.45)};

    // Horizontal step of each foot from under its hip, and how far it is lifted.
    std::array<double, 4> step = {0.0, 2.2, 0.0, 2.2};
    std::array<double, 4> lift = {0.0, 0.0, 0.0, 0.0};
    if (pose_ == DogPose::Walk) {
        // A diagonal pair, front near and rear far, swings forwards and is lifted, while the other
        // two feet trail behind on the ground.
        step = {-6.5, 4.5, 5.5, -3.5};
        lift = {2.6, 0.0, 0.0, 2.2};
    } else if (pose_ == DogPose::Eat) {
        step = {-3.0, 0.5, 1.0, 3.0};
    }
    // The paw is an ellipse with a half height of 0.55 leg widths, so this centre makes its lower
    // edge touch the ground. A width of 5.0 gives -2.75, and the paw reaches down to 0.
    const double pawY = -L.legWidth * 0.55;
    for (int i = 0; i < 4; ++i) {
        sk_.feet[i] = {sk_.hips[i].x + step[i], pawY - lift[i]};
    }
    if (dance) {
        sk_.feet[0] = {sk_.hips[0].x - L.legLength * 1.25, sk_.hips[0].y - L.legLength * 0.45};
    }
    // All four feet are set anew here, so step, lift and the dancing paw have no effect on a dog
    // standing on its hind legs.
    if (onHindLegs) {
        // Hind feet under the rump; the front paws free before the chest, or raised to flex.
        const bool walk = pose_ == DogPose::Walk;
        const double l = L.legLength;
        sk_.feet[2] = {sk_.hips[2].x + (walk ? -4.5 : -1.5), pawY - (walk ? 2.4 : 0.0)};
        sk_.feet[3] = {sk_.hips[3].x + (walk ? 4.0 : 2.0), pawY};
        if (L.arms == Arms::Flex) {
            // A flexing pose: the near arm out before the chest, the far one raised up and back.
            sk_.feet[0] = {sk_.hips[0].x - l * 1.1, sk_.hips[0].y + l * (walk ? 0.3 : 0.15)};
            sk_.feet[1] = {sk_.hips[1].x + l * (walk ? 0.5 : 0.6), sk_.hips[1].y - l * (walk ? 0.75 : 0.95)};
        } else {
            sk_.feet[0] = {sk_.hips[0].x - l * 0.75, sk_.hips[0].y + l * (walk ? 0.2 : 0.3)};
            sk_.feet[1] = {sk_.hips[1].x - l * 0.7, sk_.hips[1].y + l * (walk ? 0.45 : 0.35)};
        }
    }

    sk_.neck = sk_.onBody(-0.72, -0.38);
    sk_.tail = sk_.onBody(0.9, -0.35);
    sk_.tailTurn = pose_ == DogPose::Walk ? 0.25 : (pose_ == DogPose::Eat ? -0.3 : 0.0);

    const double hs = L.headSize;
    const Point upright = {sk_.neck.x - hs * 0.5, sk_.neck.y - hs * 1.0};
    sk_.heads.clear();
    const std::vector<ExtraHead> extras = extraHeads(L);
    for (std::size_t i = 0; i < extras.size(); ++i) {
        const ExtraHead& e = extras[i];
        HeadPlace h;
        h.centre = {upright.x + e.dx * hs, upright.y + e.dy * hs};
        h.neckBase = sk_.neck;
        if (L.headLayout != HeadLayout::Cluster) {
            // Each neck grows from the back beneath its head.
            const double u = std::clamp((h.centre.x - sk_.body.x) / sk_.bodyRx, -0.75, 0.75);
            h.neckBase = sk_.onBody(u, -0.55);
        }
        h.angle = e.angle;
        // Heads are drawn in a local frame made for a head size of 10. A size of 10.5 with a
        // relative scale of 0.85 gives 0.8925.
        h.scale = hs / 10.0 * e.scale;
        h.mirror = e.back;
        // The extra head drawn last gets 0.08 and each one further back 0.04 more, up to 0.2. With
        // seven extras, the last four get 0.2, 0.16, 0.12 and 0.08 in drawing order, and the
        // earlier ones stay at 0.2.
        h.shade = std::min(0.08 + 0.04 * static_cast<double>(extras.size() - 1 - i), 0.2);
        h.main = false;
        h.mouthOpen = pose_ == DogPose::Eat && L.has(kTongue);
        sk_.heads.push_back(h);
    }
    HeadPlace main;
    main.neckBase = sk_.neck;
    main.scale = hs / 10.0;
    if (pose_ == DogPose::Eat) {
        main.angle = -0.5;
        main.mouthOpen = true;
        // Low over the food in front of the paws, the dropped jaw just clear of the ground.
        const Point tip = HeadShape::jawTipOf(L);
        const Point jaw = {tip.x, tip.y + HeadShape::kJawTipRadius + 0.6};
        // This is the y of the jaw after the head's turn, that is how far it hangs below the
        // head's centre in local units, with 10.5 as the least. Scaling it leaves the head 1.0
        // above the ground: at 10.5 and scale 1.1 the centre lies at -12.55.
        const double low = std::max(jaw.x * std::sin(main.angle) + jaw.y * std::cos(main.angle), 10.5);
        main.centre = {sk_.feet[0].x - hs * 1.3, -1.0 - low * main.scale};
    } else if (pose_ == DogPose::Walk) {
        main.centre = {upright.x - hs * 0.12, upright.y + hs * 0.06};
        main.angle = 0.05 + L.headLift * 0.4;
    } else {
        main.centre = upright;
        main.angle = L.headLift;
        // Raised high, the head howls.
        main.mouthOpen = L.headLift > 0.5;
    }
    // The main head goes in after the extras, so the list stays in back-to-front order.
    sk_.heads.push_back(main);
}

// Leaves the context changed, so the caller has to save and restore it. Scaling comes last in the
// calls and thus acts first on the shapes: the head is mirrored about its own centre, then turned,
// then moved into place.
void DogFigure::enterHead(cairo_t* cr, const HeadPlace& head) {
    cairo_translate(cr, head.centre.x, head.centre.y);
    cairo_rotate(cr, head.angle);
    cairo_scale(cr, head.mirror ? -head.scale : head.scale, head.scale);
}

void DogFigure::draw(cairo_t* cr) const {
    const Pen pen(cr, kOutline);
    const DogOutfit outfit(*this, pen);
    drawShadow(pen);
    outfit.behind();
    drawTail(pen);
    // Each extra head is finished with its neck and headwear before the next begins, so a nearer
    // head also covers the hat of the one behind. The main neck is missing here because bodyPath()
    // includes it.
    for (const HeadPlace& h : sk_.heads) {
        if (!h.main) {
            drawNeck(pen, h);
            drawHead(pen, h);
            outfit.onHead(h);
        }
    }
    const Rgb farLeg = DogOutfit::legColour(look_, look_.coat).darker(0.16);
    // A flexing form raises its far arm in front of its body.
    const bool flexing = look_.stance == Stance::Upright && look_.arms == Arms::Flex && pose_ != DogPose::Eat;
    if (!flexing) {
        drawLeg(pen, 1, farLeg);
    }
    drawLeg(pen, 3, farLeg);
    drawBody(pen);
    outfit.onBody();
    if (flexing) {
        drawLeg(pen, 1, look_.coat);
    }
    drawHead(pen, sk_.mainHead());
    outfit.onHead(sk_.mainHead());
    outfit.front();
}

void DogFigure::drawShadow(const Pen& pen) const {
    const double rx = look_.bodyLength * 1.25 + (look_.fat > 0 ? 4.0 : 0.0);
    pen.ellipse(-3.0, 0.6, rx, 2.8);
    pen.fill(kShadow, 0.2);
}

void DogFigure::drawTail(const Pen& pen) const {
    cairo_t* cr = pen.cr();
    const PenState state(pen);
    cairo_translate(cr, sk_.tail.x, sk_.tail.y);
    cairo_rotate(cr, sk_.tailTurn);
    const Rgb coat = look_.coat;
    const Rgb line = outline();
    switch (look_.tail) {
        case TailShape::Long: {
            // A long tail curling up behind, ringed like a climber's.
            const auto path = [cr] {
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 12, 2, 20, -6, 18, -17);
                cairo_curve_to(cr, 16.5, -25, 8, -25, 9, -19);
            };
            pen.tube(path, 4.2, coat, line);
            path();
            // Rings come from dashing a second stroke of the same width over the tube. The offset
            // of 1.0 starts inside a dash, so the first covers 2.0 and the next starts 5.2 along
            // the tail. The dash is cleared afterwards so later strokes are solid.
            const double dash[] = {3.0, 3.2};
            cairo_set_dash(cr, dash, 2, 1.0);
            pen.stroke(look_.accent, 4.2);
            cairo_set_dash(cr, nullptr, 0, 0.0);
            break;
        }
        case TailShape::Whip:
        case TailShape::Devil: {
            const auto path = [cr] {
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, 7, -1, 11, -6, 10, -15);
            };
            pen.tube(path, 3.2, coat, line);
            if (look_.tail == TailShape::Devil) {
                pen.polygon({10, -20.5, 5.5, -13.5, 10, -15, 14.5, -13.5});
                pen.outlined(look_.accent, line);
            }
            break;
        }
        case TailShape::Bushy: {
            pen.blob({[&] { pen.capsule(0, 0, 2.8, 9, -11, 5.2); },
                      [&] {
                          pen.polygon({5, -15.5, 10.5, -21.5, 12.5, -14.5});
                      },
                      [&] {
                          pen.polygon({11.5, -7.5, 17.5, -10, 13, -13});
                      }},
                     coat, line);
            const PenState inner(pen);
            // Repeats the first shape of the blob as a clip, so the pale tip, a circle reaching
            // past the tail's end, stays within the tail and off the tufts. Alter both capsules
            // together.
            pen.capsule(0, 0, 2.8, 9, -11, 5.2);
            cairo_clip(cr);
            pen.circle(10.5, -15, 5.0);
            pen.fill(look_.belly);
            break;
        }
        case TailShape::Curl: {
            // A ring curled over the back.
            const auto path = [cr] {
                cairo_move_to(cr, -1, 1);
                cairo_curve_to(cr, 4, 0, 10, -3, 9, -9);
                cairo_curve_to(cr, 8, -14, 1, -14, 0.5, -9.5);
                cairo_curve_to(cr, 0.5, -7, 3, -6, 4, -8);
            };
            pen.tube(path, 4.6, coat, line);
            cairo_move_to(cr, 8.6, -9.5);
            cairo_curve_to(cr, 8, -13, 3, -13, 2, -10.5);
            pen.stroke(look_.belly, 1.6);
            break;
        }
        case TailShape::Stub:
            pen.capsule(0, 0, 3.2, 4.5, -5.5, 2.8);
            pen.outlined(coat, line);
            break;
        case TailShape::Plume: {
            // A big feathered plume curled over the back.
            const auto path = [cr] {
                cairo_move_to(cr, -1, 1);
                cairo_curve_to(cr, 6, 0, 15, -5, 13, -14);
                cairo_curve_to(cr, 11, -21, 1, -20, 0, -13);
            };
            // The tufts come before the tube, which covers their roots.
            pen.polygon({11, -17, 19, -21, 16, -12});
            pen.outlined(coat, line);
            pen.polygon({14, -9, 21, -6, 13, -4});
            pen.outlined(coat, line);
            pen.tube(path, 8.5, coat, line);
            path();
            pen.stroke(look_.belly, 3.0, 0.7);
            break;
        }
    }
}

void DogFigure::legPath(const Pen& pen, int leg) const {
    // Muscle thickens only the front legs, and only at the top. At width 6.2 and muscle 2.0 the
    // shoulder radius is 6.2 * 1.3 = 8.06, against 3.72 at the rear hip.
    const double top = look_.legWidth * (0.6 + (leg < 2 ? 0.35 * look_.muscle : 0.0));
    const Point h = sk_.hips[leg];
    const Point f = sk_.feet[leg];
    pen.capsule(h.x, h.y, top, f.x, f.y, look_.legWidth * 0.46);
}

void DogFigure::drawLeg(const Pen& pen, int leg, Rgb coat) const {
    const Point f = sk_.feet[leg];
    const double w = look_.legWidth;
    pen.blob({[&] { legPath(pen, leg); }, [&] { pen.ellipse(f.x - w * 0.2, f.y, w * 0.78, w * 0.55); }}, coat,
             outline());
}

void DogFigure::trunkPath(const Pen& pen) const {
    const DogSkeleton& s = sk_;
    pen.ellipse(s.body.x, s.body.y, s.bodyRx, s.bodyRy, s.tilt);
    if (look_.fat > 0.0) {
        const Point sag = s.onBody(0.05, 0.42);
        pen.ellipse(sag.x, sag.y, s.bodyRx * 0.86, s.bodyRy * (0.45 + 0.2 * look_.fat), s.tilt);
    }
}

void DogFigure::bodyPath(const Pen& pen) const {
    const DogSkeleton& s = sk_;
    trunkPath(pen);
    if (look_.muscle > 0.0) {
        // Broad shoulders and a deep chest.
        const double m = look_.muscle;
        const Point chest = s.onBody(-0.5, -0.12);
        pen.ellipse(chest.x, chest.y, s.bodyRx * 0.55 * (1.0 + 0.25 * m), s.bodyRy * (0.95 + 0.22 * m),
                    s.tilt - 0.25);
    }
    const HeadPlace& h = s.mainHead();
    // The main neck is part of the body's path, so both get one outline with no seam, and clothes
    // clipped to this path can reach up the neck.
    pen.capsule(s.neck.x, s.neck.y, look_.headSize * 0.62, h.centre.x, h.centre.y, look_.headSize * 0.45);
}

void DogFigure::drawNeck(const Pen& pen, const HeadPlace& head) const {
    // A small head on a long neck of its own gets a slimmer one.
    const double base = head.main || look_.headLayout == HeadLayout::Cluster ? 0.5 : 0.32;
    // Dividing by headSize / 10 takes the head size back out of the scale, leaving the extra
    // head's relative size. For head size 10 and relative scale 0.6 the neck narrows to 10 * 0.42
    // * 0.6 = 2.52.
    pen.capsule(head.neckBase.x, head.neckBase.y, look_.headSize * base, head.centre.x, head.centre.y,
                look_.headSize * 0.42 * head.scale / (look_.headSize / 10.0));
    pen.outlined(look_.coat.darker(head.shade), outline());
}

void DogFigure::drawBody(const Pen& pen) const {
    cairo_t* cr = pen.cr();
    const DogSkeleton& s = sk_;
    const Rgb coat = look_.coat;
    const Rgb line = outline();
    const double w = look_.legWidth;
    // Same ellipse as the paw in drawLeg(), shifted slightly forwards; near and far paws match
    // only while the two agree.
    const auto paw = [&](int leg) {
        pen.ellipse(s.feet[leg].x - w * 0.2, s.feet[leg].y, w * 0.78, w * 0.55);
    };
    const auto tufts = [&] {
        if (!look_.scruffy) {
            return;
        }
        for (double u : {-0.3, 0.05, 0.4, 0.72}) {
            // Solves the unit circle for the height at u, then moves 0.05 inwards so the tuft's
            // root is sunk in the body. For u = 0.72 this gives -0.694 + 0.05 = -0.644. Values of
            // u must stay within -1 to 1 for the root to exist.
            const Point p = s.onBody(u, -std::sqrt(1.0 - u * u) + 0.05);
            pen.polygon({p.x - 2.8, p.y + 1.8, p.x + 1.6, p.y - 3.2, p.x + 2.6, p.y + 1.8});
        }
        for (double v : {0.05, 0.45}) {
            const Point p = s.onBody(-std::sqrt(1.0 - v * v) + 0.05, v);
            pen.polygon({p.x + 1.6, p.y - 2.6, p.x - 3.4, p.y + 0.8, p.x + 1.6, p.y + 2.6});
        }
        for (double u : {-0.15, 0.3}) {
            const Point p = s.onBody(u, std::sqrt(1.0 - u * u) - 0.05);
            pen.polygon({p.x - 2.4, p.y - 1.2, p.x + 0.4, p.y + 3.2, p.x + 2.4, p.y - 1.2});
        }
    };
    const auto mane = [&] {
        if (!look_.mane) {
            return;
        }
        // A ruff of long fur round the neck, standing out in points.
        const Point n = s.neck;
        const double r = look_.headSize * 0.95;
        // Nine points 0.62 radians apart span 4.96, which leaves a wider gap of about 1.32 at the
        // top. The circle added afterwards, at 0.7 r, covers the roots of the points at 0.55 r.
        for (int i = 0; i < 9; ++i) {
            const double a = -std::numbers::pi * 0.15 + i * 0.62;
            const double a0 = a - 0.28;
            const double a1 = a + 0.28;
            pen.polygon({n.x + r * 0.55 * std::cos(a0), n.y + r * 0.55 * std::sin(a0),
                         n.x + r * 1.25 * std::cos(a), n.y + r * 1.25 * std::sin(a),
                         n.x + r * 0.55 * std::cos(a1), n.y + r * 0.55 * std::sin(a1)});
        }
        pen.circle(n.x, n.y, r * 0.7);
    };

    const std::initializer_list<std::function<void()>> parts = {
        [&] { bodyPath(pen); },   [&] { tufts(); }, [&] { mane(); }, [&] { legPath(pen, 0); },
        [&] { legPath(pen, 2); }, [&] { paw(0); },  [&] { paw(2); }};
    // All parts are stroked at double width before anything is filled. The fills then hide the
    // inner half and every line crossing another part, so a single outline of normal width remains
    // round the joined silhouette.
    for (const auto& part : parts) {
        part();
        pen.stroke(line, pen.outlineWidth() * 2.0);
    }
    bodyPath(pen);
    tufts();
    mane();
    pen.fill(coat);
    {
        // Lighter belly and chest, a soft sheen along the back.
        const PenState clip(pen);
        // Clipping to the trunk alone keeps the patches off the neck and the mane's points. The
        // saddle is painted last and so covers the sheen where they overlap.
        trunkPath(pen);
        cairo_clip(cr);
        const Point belly = s.onBody(-0.15, 0.85);
        pen.ellipse(belly.x, belly.y, s.bodyRx * 0.78, s.bodyRy * 0.55, s.tilt);
        pen.fill(look_.belly);
        const Point chest = s.onBody(-0.92, 0.1);
        pen.ellipse(chest.x, chest.y, s.bodyRx * 0.3, s.bodyRy * 0.75, s.tilt);
        pen.fill(look_.belly);
        const Point back = s.onBody(-0.05, -0.62);
        pen.ellipse(back.x, back.y, s.bodyRx * 0.55, s.bodyRy * 0.22, s.tilt);
        pen.fill(coat.lighter(0.35), 0.55);
        if (look_.saddle) {
            const Point saddle = s.onBody(0.15, -0.78);
            pen.ellipse(saddle.x, saddle.y, s.bodyRx * 0.72, s.bodyRy * 0.55, s.tilt);
            pen.fill(look_.accent);
        }
    }
    if (look_.muscle > 0.0) {
        // Pectoral and belly lines.
        const Point p0 = s.onBody(-1.02, -0.05);
        const Point p1 = s.onBody(-0.72, 0.45);
        const Point p2 = s.onBody(-0.45, 0.05);
        cairo_move_to(cr, p0.x, p0.y);
        cairo_curve_to(cr, p0.x + 1.0, p1.y, p1.x, p1.y + 1.0, p2.x, p2.y);
        for (double u : {-0.2, 0.05}) {
            const Point a = s.onBody(u, 0.45);
            const Point b = s.onBody(u + 0.04, 0.75);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
        }
        pen.stroke(line, 0.9, 0.55);
    }
    // The near legs are filled after the belly and saddle, so the coat colour lies over those
    // patches. Their outlines date from the first pass and survive only outside the body, which
    // lets each leg run into the trunk without a line.
    for (int leg : {0, 2}) {
        legPath(pen, leg);
        paw(leg);
        pen.fill(coat);
        // Two toe marks on each near paw.
        const Point f = s.feet[leg];
        for (double dx : {-w * 0.55, -w * 0.05}) {
            cairo_move_to(cr, f.x + dx, f.y + w * 0.5);
            cairo_line_to(cr, f.x + dx, f.y + w * 0.1);
        }
        pen.stroke(line, 0.7);
    }
}

void DogFigure::drawHead(const Pen& pen, const HeadPlace& head) const {
    const PenState state(pen);
    enterHead(pen.cr(), head);
    // The context is now scaled, so the width is divided by the scale to keep lines equal on all
    // heads: at 0.6 the pen is 2.17 wide and comes out as 1.3.
    const Pen local(pen.cr(), kOutline / head.scale);
    const HeadShape shape(look_, local, head, outline());
    shape.draw();
}

}  // namespace assetgen
