/*
 * Composes the pictures a dog stands in: a round medallion, a framed tile, and a tile with a flat
 * silhouette under a question mark. Each entry point sizes itself from the shorter side, paints a
 * background, lets the look's stage choose scenery, has DogPainter::fitted place the dog in a
 * stage box, and draws the rims last. All of it goes through one cairo context whose path, clip
 * and group stack are shared, so the order of steps and the save/restore pairs matter. Positions
 * that look random come from fixed seeds or index arithmetic, so a given look repeats exactly.
 */
#include "tools/assetgen/dogs/DogBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "tools/assetgen/dogs/Palette.h"

namespace assetgen {

namespace {

using namespace palette;
constexpr double kPi = std::numbers::pi;
const Rgb kFrameFill = Rgb::hex(0xf6dca6);
const Rgb kRing = Rgb::hex(0xf6cd6a);
const Rgb kGrass = Rgb::hex(0xbfe3a6);
const Rgb kBark = Rgb::hex(0xa97954);

// A small fixed-seed generator so that scattered confetti is the same on every build.
class Scatter {
  public:
    // Unsigned arithmetic wraps modulo 2^32, which is well defined, so the starting state is the
    // same on every platform. The multiplication moves neighbouring seeds far apart.
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double next() {
        // Keeps the upper 24 bits, because the low bits of such a generator repeat after short
        // cycles. The result is at least 0 and always below 1: the largest is 16777215 / 16777216.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }

  private:
    // Advanced by each next(), so adding or removing one draw changes every value after it.
    std::uint32_t state_;
};

// Mixes in one byte at a time, so the order of characters counts. Written out here because
// std::hash may differ between standard libraries, which would move the confetti.
std::uint32_t seedOf(const std::string& code) {
    std::uint32_t h = 2166136261u;
    for (char c : code) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would depend on the platform.
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

}  // namespace

// Adds a closed star of 2 * points corners to the path, alternating between the two radii;
// painting it is left to the caller.
void DogBackdrop::starPath(const Pen& pen, double x, double y, double outer, double inner, int points) {
    cairo_t* cr = pen.cr();
    // Drops the current point, so the first cairo_line_to starts a new outline instead of drawing
    // a line from the previous shape.
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downwards. With 5 points the
        // step is 36 degrees: outer tip at -90, inner corner at -54, next tip at -18.
        const double a = -kPi / 2.0 + kPi * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void DogBackdrop::sparklePath(const Pen& pen, double x, double y, double r) {
    // A four-pointed twinkle with curved sides.
    cairo_t* cr = pen.cr();
    // Both control points of each curve sit at this small offset from the centre, which pulls the
    // sides inwards; a larger factor gives a fatter star.
    const double k = r * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + k, y - k, x + k, y - k, x + r, y);
    cairo_curve_to(cr, x + k, y + k, x + k, y + k, x, y + r);
    cairo_curve_to(cr, x - k, y + k, x - k, y + k, x - r, y);
    cairo_curve_to(cr, x - k, y - k, x - k, y - k, x, y - r);
    cairo_close_path(cr);
}

void DogBackdrop::evolutionPicture(cairo_t* cr, const DogLook& look, double width, double height) {
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Leaves room for the halo: its radius of 1.06 R is 0.498 of the shorter side, just under
    // half. For a 200 x 300 box R is 94 and the halo reaches 99.6 of the 100 available.
    const double R = std::min(width, height) * 0.47;
    const Pen pen(cr, R * 0.018);
    const Rgb tint = look.backdrop;

    // Soft halo, then the disc with a sunburst.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, R * 0.9, cx, cy, R * 1.06);
    // The opaque disc later hides everything inside R, so only the outer part of this fade shows.
    // At R the fade is 0.625 of the way along, leaving an opacity of 0.3.
    cairo_pattern_add_color_stop_rgba(halo, 0.0, tint.r, tint.g, tint.b, 0.8);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, tint.r, tint.g, tint.b, 0.0);
    cairo_set_source(cr, halo);
    pen.circle(cx, cy, R * 1.06);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    // Saved because a clip can only be narrowed, never widened, until it is restored. The clip
    // trims the rays, the confetti and the square scenery to the disc.
    cairo_save(cr);
    pen.circle(cx, cy, R);
    cairo_clip(cr);
    const Rgb centre = Rgb::hex(0xfffbf0);
    const Rgb rim = tint.mix(Rgb::hex(0xffe7a8), 0.25);
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx, cy - R * 0.1, R * 0.1, cx, cy, R);
    cairo_pattern_add_color_stop_rgb(disc, 0.0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(disc, 1.0, rim.r, rim.g, rim.b);
    cairo_set_source(cr, disc);
    cairo_paint(cr);
    cairo_pattern_destroy(disc);
    constexpr int kRays = 18;
    // Taking every second slice gives nine 20 degree wedges with equal gaps: i = 2 covers 40 to 60
    // degrees. They run out to 1.5 R so that the clip, not the arc, forms their edge.
    for (int i = 0; i < kRays; i += 2) {
        const double a0 = 2.0 * kPi * i / kRays;
        const double a1 = 2.0 * kPi * (i + 1) / kRays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R * 1.5, a0, a1);
        cairo_close_path(cr);
    }
    pen.fill(kWhite, 0.38);

    // Confetti scattered round the dog.
    Scatter rnd(seedOf(look.code));
    const Rgb confetti[] = {Rgb::hex(0xf7a1b5), Rgb::hex(0x9fd3f2), Rgb::hex(0xf9d86e), Rgb::hex(0xa9e0a0),
                            Rgb::hex(0xc9b0ee)};
    for (int i = 0; i < 28; ++i) {
        const double a = rnd.next() * 2.0 * kPi;
        // Keeps pieces between 0.55 R and 0.92 R from the centre, a band around the middle that
        // stays inside the disc.
        const double d = R * (0.55 + 0.37 * rnd.next());
        const double x = cx + d * std::cos(a);
        const double y = cy + d * std::sin(a);
        const Rgb c = confetti[i % 5];
        if (i % 3 == 0) {
            pen.circle(x, y, R * 0.022);
        } else {
            // Only the ellipses take a third random number, for their tilt, so changing the i % 3
            // rule also shifts all later pieces.
            pen.ellipse(x, y, R * 0.032, R * 0.014, rnd.next() * kPi);
        }
        pen.fill(c);
    }

    const double ground = cy + R * 0.6;
    // The box is 1.6 R wide and 1.34 R high, with its bottom edge on the ground line. Its lower
    // corners lie exactly on the disc (0.8 and 0.6 of R), while the upper ones fall outside it and
    // are clipped.
    const Box stage{cx - R * 0.8, cy - R * 0.74, R * 1.6, ground - (cy - R * 0.74)};
    if (look.stage == Stage::Meadow) {
        pen.ellipse(cx, ground - R * 0.02, R * 0.62, R * 0.1);
        pen.fill(kGrass);
    } else {
        // Scenery gets the whole square around the disc as its area and relies on the clip to
        // round it off. Meadow is handled above because it has no row in the scenery table.
        scenery(pen, look, {cx - R, cy - R, 2.0 * R, 2.0 * R}, stage);
    }
    DogPainter::fitted(cr, look, DogPose::Stand, stage);
    // The clip has to go before the rim is drawn, since the star tips reach 1.04 R, beyond the
    // disc.
    cairo_restore(cr);

    // Sparkles, the golden ring, one star per level along the bottom.
    for (int i = 0; i < 5; ++i) {
        // Negative angles are the upper half of the picture. The five sparkles run from about -27
        // to -149 degrees, each pushed on by at most 0.1 radian.
        const double a = -kPi * (0.15 + 0.17 * i) - rnd.next() * 0.1;
        sparklePath(pen, cx + R * 0.8 * std::cos(a), cy + R * 0.8 * std::sin(a), R * (0.05 + 0.03 * (i % 2)));
        pen.fill(kWhite);
    }
    // The same circle is stroked twice, wide and dark, then narrower in gold, which leaves a dark
    // border of 0.0175 R on both sides.
    pen.circle(cx, cy, R * 0.965);
    pen.stroke(kFrameLine, R * 0.085);
    pen.circle(cx, cy, R * 0.965);
    pen.stroke(kRing, R * 0.05);
    for (int i = 0; i < 24; ++i) {
        const double a = 2.0 * kPi * i / 24.0;
        pen.circle(cx + R * 0.965 * std::cos(a), cy + R * 0.965 * std::sin(a), R * 0.009);
    }
    pen.fill(kWhite, 0.85);
    for (int i = 0; i < look.level; ++i) {
        // Centres the row on the lowest point of the ring: level 2 gives offsets of -0.085 and
        // +0.085 radian, level 3 gives -0.17, 0 and +0.17. The spacing of about 0.164 R is
        // slightly more than a star's 0.15 R diameter.
        const double a = kPi / 2.0 + (i - (look.level - 1) / 2.0) * 0.17;
        starPath(pen, cx + R * 0.965 * std::cos(a), cy + R * 0.965 * std::sin(a), R * 0.075, R * 0.034, 5);
        pen.outlined(Rgb::hex(0xffe27a), kFrameLine);
    }
}

// Draws the frame and the tinted panel in a centred square and returns the panel's box. It leaves
// the clip set to the panel, so callers must save the context before the call and restore it
// afterwards. For 120 x 100 the square side is 100 and the panel is {19, 9, 82, 82}.
Box DogBackdrop::tile(const Pen& pen, Rgb tint, double width, double height) {
    cairo_t* cr = pen.cr();
    const double s = std::min(width, height);
    const double ox = (width - s) / 2.0;
    const double oy = (height - s) / 2.0;
    const double outer = s * 0.03;
    pen.roundRect(ox + outer, oy + outer, s - 2.0 * outer, s - 2.0 * outer, s * 0.18);
    pen.outlined(kFrameFill, kFrameLine);
    const Box inner{ox + s * 0.09, oy + s * 0.09, s * 0.82, s * 0.82};
    pen.roundRect(inner.x, inner.y, inner.w, inner.h, s * 0.12);
    // The preserving form keeps the rounded rectangle as the current path, which the gradient fill
    // below still needs.
    cairo_clip_preserve(cr);
    const Rgb top = tint.lighter(0.45);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, inner.y, 0, inner.y + inner.h);
    cairo_pattern_add_color_stop_rgb(g, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, tint.r, tint.g, tint.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Polka dots and a floor to stand on.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by half a step to stagger the dots. Their last dot lands at 5.75 /
            // 5.5, past the right edge, and the clip removes it.
            const double x = inner.x + inner.w * (col + (row % 2 ? 0.75 : 0.25)) / 5.5;
            const double y = inner.y + inner.h * (row + 0.4) / 5.5;
            pen.circle(x, y, s * 0.018);
        }
    }
    pen.fill(kWhite, 0.4);
    pen.ellipse(inner.x + inner.w / 2.0, inner.y + inner.h * 0.92, inner.w * 0.42, inner.h * 0.07);
    pen.fill(tint.darker(0.15), 0.35);
    return inner;
}

void DogBackdrop::icon(cairo_t* cr, const DogLook& look, double width, double height) {
    const double s = std::min(width, height);
    const Pen pen(cr, s * 0.028);
    cairo_save(cr);
    const Box inner = tile(pen, look.backdrop, width, height);
    // The box ends at 0.93 of the panel's height, next to the floor shadow that tile centres at
    // 0.92.
    const Box stage{inner.x + inner.w * 0.05, inner.y + inner.h * 0.05, inner.w * 0.9, inner.h * 0.88};
    if (look.stage != Stage::Meadow) {
        scenery(pen, look, inner, stage);
    }
    DogPainter::fitted(cr, look, DogPose::Stand, stage);
    cairo_restore(cr);
    // A gloss along the top of the picture, then its rim.
    const double ox = (width - s) / 2.0;
    const double oy = (height - s) / 2.0;
    // Drawn after the restore, because the clip left by tile would cut away the outer half of this
    // line.
    pen.roundRect(inner.x, inner.y, inner.w, inner.h, s * 0.12);
    pen.stroke(kFrameLine, s * 0.02);
    // At 0.065 s the gloss lies on the frame, between its outer edge at 0.03 s and the panel at
    // 0.09 s.
    cairo_move_to(cr, ox + s * 0.2, oy + s * 0.065);
    cairo_line_to(cr, ox + s * 0.8, oy + s * 0.065);
    pen.stroke(kWhite, s * 0.018, 0.7);
}

void DogBackdrop::emptyIcon(cairo_t* cr, double width, double height) {
    const double s = std::min(width, height);
    const Pen pen(cr, s * 0.028);
    cairo_save(cr);
    const Box inner = tile(pen, Rgb::hex(0xd9d1c6), width, height);
    // The outline of an unknown dog, filled with one flat colour.
    cairo_push_group(cr);
    // The dog goes into an offscreen group, not onto the tile. Index 3 requires dogLooks() to hold
    // at least four entries.
    DogPainter::fitted(cr, dogLooks()[3], DogPose::Stand,
                       {inner.x + inner.w * 0.1, inner.y + inner.h * 0.12, inner.w * 0.8, inner.h * 0.8});
    cairo_pattern_t* shape = cairo_pop_group(cr);
    const Rgb ghost = Rgb::hex(0xb3a796);
    cairo_set_source_rgba(cr, ghost.r, ghost.g, ghost.b, 0.9);
    // Only the group's opacity is used here: the dog's own colours and inner lines vanish, and the
    // flat colour shows wherever the dog was painted.
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    questionMark(pen, inner.x + inner.w / 2.0, inner.y + inner.h * 0.45, inner.h * 0.62);
    cairo_restore(cr);
    pen.roundRect(inner.x, inner.y, inner.w, inner.h, s * 0.12);
    pen.stroke(kFrameLine, s * 0.02);
}

void DogBackdrop::questionMark(const Pen& pen, double cx, double cy, double size) {
    cairo_t* cr = pen.cr();
    const auto hook = [&] {
        cairo_new_sub_path(cr);
        // Sweeps from the left over the top to the lower right, 189 to 414 degrees, and the curve
        // then continues from that end into the stem.
        cairo_arc(cr, cx, cy - size * 0.14, size * 0.19, kPi * 1.05, kPi * 2.3);
        cairo_curve_to(cr, cx + size * 0.05, cy - size * 0.0, cx, cy + size * 0.02, cx, cy + size * 0.12);
    };
    const auto dot = [&] { pen.circle(cx, cy + size * 0.3, size * 0.065); };
    hook();
    pen.stroke(kFrameLine, size * 0.17);
    dot();
    pen.fill(kFrameLine);
    // The extra 0.035 matches the hook's border, (0.17 - 0.1) / 2, so hook and dot get outlines of
    // equal thickness. Change these numbers together.
    pen.circle(cx, cy + size * 0.3, size * 0.065 + size * 0.035);
    pen.fill(kFrameLine);
    hook();
    pen.stroke(kWhite, size * 0.1);
    dot();
    pen.fill(kWhite);
}

void DogBackdrop::branch(const Pen& pen, const Box& under) {
    // A bough across the bottom of the stage for the climber to stand on, with two leaves.
    cairo_t* cr = pen.cr();
    const double y = under.y + under.h * 0.985;
    const double t = under.h * 0.07;
    const auto bough = [&] {
        // Runs a tenth of the width past both sides of the box, so the caller's clip cuts the ends
        // and the bough seems to go on out of the picture.
        cairo_move_to(cr, under.x - under.w * 0.1, y + t * 0.8);
        cairo_curve_to(cr, under.x + under.w * 0.3, y + t * 0.2, under.x + under.w * 0.7, y + t * 0.6,
                       under.x + under.w * 1.1, y);
    };
    pen.tube(bough, t, kBark, kFrameLine);
    cairo_move_to(cr, under.x + under.w * 0.72, y + t * 0.4);
    cairo_curve_to(cr, under.x + under.w * 0.78, y - t, under.x + under.w * 0.84, y - t * 1.6,
                   under.x + under.w * 0.9, y - t * 1.8);
    pen.stroke(kFrameLine, t * 0.5);
    for (double fx : {0.9, 0.2}) {
        // The two cases give different heights: the leaf at 0.9 sits 0.6 t above y, on the twig,
        // and the one at 0.2 hangs 1.2 t below it.
        pen.ellipse(under.x + under.w * fx, y - t * (fx > 0.5 ? 2.0 : 0.2) + t * 1.4, t * 1.3, t * 0.6, -0.5);
        pen.outlined(kLeafGreen, kFrameLine);
    }
}

void DogBackdrop::scenery(const Pen& pen, const DogLook& look, const Box& area, const Box& stage) {
    using Scenery = void (*)(const Pen&, const DogLook&, const Box&, const Box&);
    // Maps a stage to the function that draws it. A stage without a row, such as Meadow, draws
    // nothing, so a new kind of scenery needs a row here.
    static const struct {
        Stage stage;
        Scenery draw;
    } kSceneries[] = {{Stage::Grassland, grassland},
                      {Stage::Branch, branchScenery},
                      {Stage::DanceFloor, danceFloor},
                      {Stage::Lab, lab},
                      {Stage::Space, space}};
    for (const auto& s : kSceneries) {
        if (s.stage == look.stage) s.draw(pen, look, area, stage);
    }
}

void DogBackdrop::grassland(const Pen& pen, const DogLook&, const Box& area, const Box& stage) {
    cairo_t* cr = pen.cr();
    const double u = std::min(area.w, area.h);
    const double floorY = stage.y + stage.h * 0.97;
    // Open country to the horizon: a low sun, two rolling hills, and tall grass to run through.
    pen.circle(area.x + area.w * 0.24, area.y + area.h * 0.3, u * 0.075);
    pen.fill(Rgb::hex(0xffe58a));
    const double horizon = stage.y + stage.h * 0.62;
    pen.ellipse(area.x + area.w * 0.22, horizon + u * 0.12, area.w * 0.5, u * 0.16);
    pen.fill(Rgb::hex(0xc9e2a0));
    pen.ellipse(area.x + area.w * 0.8, horizon + u * 0.14, area.w * 0.55, u * 0.15);
    pen.fill(Rgb::hex(0xb5d68c));
    // The height is worked out so that the strip ends exactly at the bottom of the area, wherever
    // the floor line falls.
    cairo_rectangle(cr, area.x, floorY - u * 0.03, area.w, area.y + area.h - floorY + u * 0.03);
    pen.fill(Rgb::hex(0xa9cf7e));
    const Rgb blade = Rgb::hex(0x7fb35a);
    for (int i = 0; i < 15; ++i) {
        // Remainders of the index stand in for random numbers, so the grass is alike for every
        // form. For i = 1 the blade shifts by -0.004 u, is 0.14 u high and leans 0.012 u to the
        // right.
        const double x = stage.x + stage.w * (i + 0.5) / 15.0 + ((i * 37) % 7 - 3) * u * 0.004;
        const double h = u * (0.07 + 0.035 * ((i * 5) % 3));
        const double lean = ((i * 3) % 5 - 2) * u * 0.012;
        cairo_move_to(cr, x - u * 0.012, floorY);
        cairo_curve_to(cr, x - u * 0.006, floorY - h * 0.6, x + lean * 0.5, floorY - h * 0.9, x + lean,
                       floorY - h);
        cairo_curve_to(cr, x + lean * 0.4, floorY - h * 0.7, x + u * 0.004, floorY - h * 0.4, x + u * 0.012,
                       floorY);
        cairo_close_path(cr);
        pen.fill(blade);
    }
}

void DogBackdrop::branchScenery(const Pen& pen, const DogLook&, const Box&, const Box& stage) {
    branch(pen, stage);
}

void DogBackdrop::danceFloor(const Pen& pen, const DogLook& look, const Box& area, const Box& stage) {
    cairo_t* cr = pen.cr();
    const double u = std::min(area.w, area.h);
    const double floorY = stage.y + stage.h * 0.97;
    const double midX = stage.x + stage.w / 2.0;
    // Under a mirror ball, the dance troupe keeps step behind the star.
    discoBall(pen, midX, area.y + u * 0.16, u * 0.07);
    for (double dx : {-0.22, 0.22}) {
        // Both beams start at the ball's centre and are painted over it, so the ball has to be
        // drawn first.
        cairo_move_to(cr, midX, area.y + u * 0.16);
        cairo_line_to(cr, midX + dx * u - u * 0.1, floorY);
        cairo_line_to(cr, midX + dx * u + u * 0.1, floorY);
        cairo_close_path(cr);
        pen.fill(kWhite, 0.35);
    }
    const Rgb troupe[] = {Rgb::hex(0xf28ab8), Rgb::hex(0x8ab8f2)};
    for (int i = 0; i < 2; ++i) {
        const double w = stage.w * 0.5;
        const double x = i == 0 ? stage.x - stage.w * 0.1 : stage.x + stage.w * 0.6;
        // Turns the same dog into a flat silhouette, as emptyIcon does. The boxes end at 0.84 of
        // the stage height, above the floor ellipse, which makes the pair look further back.
        cairo_push_group(cr);
        DogPainter::fitted(cr, look, DogPose::Stand, {x, stage.y + stage.h * 0.22, w, stage.h * 0.62});
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, troupe[i].r, troupe[i].g, troupe[i].b, 0.7);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    }
    pen.ellipse(midX, floorY, stage.w * 0.42, stage.h * 0.07);
    pen.fill(Rgb::hex(0xf7b7d5));
}

void DogBackdrop::lab(const Pen& pen, const DogLook&, const Box& area, const Box& stage) {
    const double u = std::min(area.w, area.h);
    const double floorY = stage.y + stage.h * 0.97;
    const double midX = stage.x + stage.w / 2.0;
    // The single cell it grew from, dividing, behind it; a petri dish for a floor.
    cell(pen, area.x + area.w * 0.68, area.y + area.h * 0.3, u * 0.2);
    // These two cells overlap on purpose: their centres are about 0.11 u apart while their radii
    // add up to 0.18 u, so they look like one cell splitting.
    cell(pen, area.x + area.w * 0.25, area.y + area.h * 0.24, u * 0.1);
    cell(pen, area.x + area.w * 0.33, area.y + area.h * 0.31, u * 0.08);
    pen.ellipse(midX, floorY, stage.w * 0.44, stage.h * 0.08);
    pen.fill(Rgb::hex(0xe4f4fb));
    pen.ellipse(midX, floorY, stage.w * 0.44, stage.h * 0.08);
    pen.stroke(Rgb::hex(0x8fb8c8), u * 0.008);
}

void DogBackdrop::space(const Pen& pen, const DogLook&, const Box& area, const Box& stage) {
    cairo_t* cr = pen.cr();
    const double u = std::min(area.w, area.h);
    const double floorY = stage.y + stage.h * 0.97;
    const double midX = stage.x + stage.w / 2.0;
    // Inside the rocket: its round window onto space and the blue planet far below.
    const double wx = area.x + area.w * 0.5;
    const double wy = area.y + area.h * 0.38;
    const double wr = u * 0.3;
    // This clip nests inside the caller's and is lifted before the window frame is stroked;
    // otherwise the outer half of the frame would be lost.
    cairo_save(cr);
    pen.circle(wx, wy, wr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.1, 0.12, 0.3);
    cairo_paint(cr);
    // A constant seed gives every form the same sky. The planet comes after it to cover the stars
    // behind, and the window cuts off the planet's far edge.
    starField(pen, {wx - wr, wy - wr, 2.0 * wr, 2.0 * wr}, 7);
    planet(pen, wx + wr * 0.45, wy + wr * 0.35, wr * 0.55);
    cairo_restore(cr);
    pen.circle(wx, wy, wr);
    pen.stroke(Rgb::hex(0x8d97ab), u * 0.035);
    for (int i = 0; i < 12; ++i) {
        const double a = 2.0 * kPi * i / 12.0;
        pen.circle(wx + wr * std::cos(a), wy + wr * std::sin(a), u * 0.008);
    }
    pen.fill(Rgb::hex(0xdfe4ee));
    pen.ellipse(midX, floorY, stage.w * 0.44, stage.h * 0.07);
    pen.fill(Rgb::hex(0xb7bfcf));
}

void DogBackdrop::discoBall(const Pen& pen, double x, double y, double r) {
    cairo_t* cr = pen.cr();
    cairo_move_to(cr, x, y - r * 3.0);
    cairo_line_to(cr, x, y - r);
    pen.stroke(kFrameLine, r * 0.12);
    pen.circle(x, y, r);
    pen.outlined(Rgb::hex(0xd9dde8), kFrameLine);
    // The clip below must end with this function, as danceFloor goes on drawing outside the ball.
    // The guard has to be a named local to last until the end of the scope.
    const PenState state(pen);
    pen.circle(x, y, r);
    cairo_clip(cr);
    // Draws the grid lines at -1, -0.6, -0.2, 0.2, 0.6 and 1 times r. If rounding drops the last
    // one nothing visible is lost, as it only touches the circle.
    for (double d = -r; d <= r; d += r * 0.4) {
        cairo_move_to(cr, x + d, y - r);
        cairo_line_to(cr, x + d, y + r);
        cairo_move_to(cr, x - r, y + d);
        cairo_line_to(cr, x + r, y + d);
    }
    pen.stroke(Rgb::hex(0x8d97ab), r * 0.06);
    sparklePath(pen, x - r * 0.35, y - r * 0.35, r * 0.45);
    pen.fill(kWhite);
}

void DogBackdrop::cell(const Pen& pen, double x, double y, double r) {
    pen.circle(x, y, r);
    // Partly transparent, so where two cells overlap the one behind still shows through.
    pen.fill(Rgb::hex(0xc9f0d4), 0.75);
    pen.circle(x, y, r);
    pen.stroke(Rgb::hex(0x6fb88a), r * 0.08);
    pen.circle(x + r * 0.15, y - r * 0.1, r * 0.38);
    pen.outlined(Rgb::hex(0xb59ae0), Rgb::hex(0x7a62a8));
    // Offsets are fractions of r; the farthest dot reaches about 0.76 r and so stays inside the
    // wall.
    for (const auto& [dx, dy] : {std::pair{-0.5, 0.35}, std::pair{0.45, 0.5}, std::pair{-0.35, -0.5}}) {
        pen.circle(x + r * dx, y + r * dy, r * 0.09);
    }
    pen.fill(Rgb::hex(0x6fb88a));
}

void DogBackdrop::planet(const Pen& pen, double x, double y, double r) {
    cairo_t* cr = pen.cr();
    pen.circle(x, y, r);
    pen.fill(Rgb::hex(0x4f8fe0));
    // Undoing this clip must bring back the window's clip set by space, not remove clipping
    // altogether.
    const PenState state(pen);
    pen.circle(x, y, r);
    cairo_clip(cr);
    pen.ellipse(x - r * 0.35, y - r * 0.25, r * 0.38, r * 0.26, 0.4);
    pen.ellipse(x + r * 0.3, y + r * 0.3, r * 0.3, r * 0.4, -0.3);
    pen.fill(Rgb::hex(0x7fcf7a));
    // The pale circle is moved up and to the left, so it misses a crescent at the lower right,
    // which reads as the shaded side.
    pen.circle(x - r * 0.3, y - r * 0.3, r * 0.9);
    pen.fill(kWhite, 0.18);
}

void DogBackdrop::starField(const Pen& pen, const Box& area, std::uint32_t seed) {
    Scatter rnd(seed);
    for (int i = 0; i < 18; ++i) {
        // Separate statements fix the order of the draws. As arguments of a single call their
        // order would be up to the compiler, and the stars could move between builds.
        const double x = area.x + rnd.next() * area.w;
        const double y = area.y + rnd.next() * area.h;
        sparklePath(pen, x, y, std::min(area.w, area.h) * (0.015 + 0.02 * rnd.next()));
        pen.fill(kWhite, 0.9);
    }
}

}  // namespace assetgen
