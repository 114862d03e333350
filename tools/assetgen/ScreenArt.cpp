// Backgrounds, boards, panels and the shop's tab pages.
#include <cmath>
#include <string>

#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/dogs/DogArt.h"

namespace assetgen {

namespace {

// Paints from the top down to y1. The scenes choose y1 below the lowest point of their first hill
// (420 against 380 + 20 in the meadow), so no unpainted gap shows between sky and land.
void skyGradient(cairo_t* cr, double w, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_rectangle(cr, 0, 0, w, y1);
    fillGradient(cr, top, bottom, 0, y1);
    cairo_new_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h, double alpha = 0.95) {
    // A bluish copy 4 lower goes down first; the white copy then hides all but its lower rim,
    // which reads as shade.
    cloudPath(cr, cx, cy + 4, w, h);
    setColor(cr, pal::sky.shade(-0.1), 0.35 * alpha);
    cairo_fill(cr);
    cloudPath(cr, cx, cy, w, h);
    setColor(cr, pal::white, alpha);
    cairo_fill(cr);
}

// A rolling hill band from y (its crest line) to the bottom of the picture.
void hill(cairo_t* cr, double w, double h, double y, double amp, double phase, const Rgb& c) {
    cairo_move_to(cr, 0, h);
    // One full sine wave spans the width, sampled every 8 pixels. The loop runs past w so that the
    // crest reaches the right edge even when w is not a multiple of 8. `phase` slides the wave
    // sideways, which keeps stacked hills from matching.
    for (double x = 0; x <= w + 8; x += 8) cairo_line_to(cr, x, y + amp * std::sin(x / w * 2 * M_PI + phase));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // The crest's highest possible point is y - amp, so the gradient starts there. The fill runs
    // to the bottom, so hills must be painted from far to near.
    fillGradient(cr, c.shade(0.2), c.shade(-0.05), y - amp, h);
    setColor(cr, c.shade(-0.25), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The light board behind the bars and texts of the game screen's top strip. It
// runs past both sides of the picture: the sharing hint under the bars starts a
// few units from the screen's left edge.
void topStripBoard(cairo_t* cr, double w) {
    // With 40 extra on both sides, the rounded ends (radius 28) and the side outlines fall outside
    // the picture. The board covers y 70 to 268.
    roundedRect(cr, -40, 70, w + 80, 198, 28);
    setColor(cr, pal::paper, 0.82);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void flower(cairo_t* cr, double x, double y, double r, const Rgb& c) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        // Petal centres lie r from the middle, 72 degrees apart, so the flower reaches 1.7 * r: r
        // = 7 needs about 12 pixels of room.
        cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.7, 0, 2 * M_PI);
        setColor(cr, c);
        cairo_fill(cr);
    }
    // The centre is painted last to cover the place where the petals overlap.
    cairo_arc(cr, x, y, r * 0.55, 0, 2 * M_PI);
    setColor(cr, pal::butter);
    cairo_fill(cr);
}

void grassTufts(cairo_t* cr, double x0, double y0, double w, double h, int n, const Rgb& c, uint32_t seed) {
    Rng rng(seed);
    setColor(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        // The order of the three draws fixes the pattern for a given seed. (x, y) is the root of
        // the tuft: s = 10 gives outer blades 10 high and a middle one 13 high.
        const double x = x0 + rng.next() * w, y = y0 + rng.next() * h, s = rng.range(6, 12);
        cairo_move_to(cr, x - s * 0.6, y);
        cairo_line_to(cr, x - s * 0.9, y - s);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - s * 1.3);
        cairo_move_to(cr, x + s * 0.6, y);
        cairo_line_to(cr, x + s * 0.9, y - s);
    }
    cairo_stroke(cr);
}

// `ground` is the foot of the trunk and `s` the unit for all sizes. The crown's top is (1.7 +
// 0.62) * s above the ground, so s = 76 stands about 176 high.
void tree(cairo_t* cr, double x, double ground, double s) {
    roundedRect(cr, x - s * 0.14, ground - s * 1.3, s * 0.28, s * 1.3, s * 0.1);
    fillGradient(cr, pal::brown.shade(0.2), pal::brown.shade(-0.1), ground - s, ground);
    strokeOutline(cr, 3);
    const double blobs[][3] = {{0, -1.7, 0.62}, {-0.5, -1.35, 0.45}, {0.5, -1.35, 0.45}, {0, -1.2, 0.5}};
    for (const auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + b[0] * s, ground + b[1] * s, b[2] * s, 0, 2 * M_PI);
    }
    // The four circles form one path, so a single gradient runs over the whole crown; the stroke
    // traces each circle and leaves leafy arcs inside it.
    fillGradient(cr, pal::leaf.shade(0.25), pal::leaf.shade(-0.12), ground - s * 2.3, ground - s * 0.7);
    strokeOutline(cr, 3);
    for (const auto& b : blobs) {
        // A pale spot up and to the left of each circle's centre suggests light from that side.
        cairo_arc(cr, x + b[0] * s - b[2] * s * 0.3, ground + b[1] * s - b[2] * s * 0.3, b[2] * s * 0.3, 0,
                  2 * M_PI);
        setColor(cr, pal::white, 0.25);
        cairo_fill(cr);
    }
    // Angles in radians on a flattened ring around the crown's middle, which spaces the fruit
    // unevenly.
    for (double a : {0.3, 1.9, 3.6}) {
        cairo_arc(cr, x + std::cos(a) * s * 0.45, ground - s * 1.5 + std::sin(a) * s * 0.3, s * 0.08, 0,
                  2 * M_PI);
        setColor(cr, pal::red.shade(0.2));
        cairo_fill(cr);
    }
}

void doghouse(cairo_t* cr, double x, double ground, double s) {
    cairo_rectangle(cr, x - s * 0.5, ground - s * 0.7, s, s * 0.7);
    fillGradient(cr, pal::butter.shade(0.2), pal::peach, ground - s * 0.7, ground);
    strokeOutline(cr, 3);
    // The eaves at 0.62 * s lie below the wall's top at 0.7 * s, so the roof must be painted after
    // the wall to hide its upper edge.
    cairo_move_to(cr, x - s * 0.65, ground - s * 0.62);
    cairo_line_to(cr, x, ground - s * 1.15);
    cairo_line_to(cr, x + s * 0.65, ground - s * 0.62);
    cairo_close_path(cr);
    fillGradient(cr, pal::coral.shade(0.2), pal::red.shade(0.1), ground - s * 1.15, ground - s * 0.6);
    strokeOutline(cr, 3);
    cairo_move_to(cr, x - s * 0.22, ground);
    cairo_line_to(cr, x - s * 0.22, ground - s * 0.32);
    // With y pointing down, the sweep from pi to 2 pi passes over the top and makes the arch. The
    // doorway is 0.32 + 0.22 = 0.54 * s high, which stays under the eaves.
    cairo_arc(cr, x, ground - s * 0.32, s * 0.22, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + s * 0.22, ground);
    cairo_close_path(cr);
    setColor(cr, pal::ink.shade(0.2));
    cairo_fill(cr);
    pawPrint(cr, x, ground - s * 0.82, s * 0.2, pal::white, 0.9);
}

// Painted from back to front: sky, clouds, three hills, then what stands on them. Heights near the
// horizon are fixed pixels while the ground stretches with h, so a taller picture gains meadow and
// the horizon stays put.
void meadow(cairo_t* cr, double w, double h) {
    skyGradient(cr, w, 420, Rgb{0.68, 0.86, 0.98}, Rgb{0.93, 0.97, 0.96});
    cloud(cr, 140, 330, 170, 50);
    cloud(cr, 470, 370, 130, 40);
    hill(cr, w, h, 380, 20, 0.5, pal::mint);
    hill(cr, w, h, 430, 26, 2.4, Rgb{0.66, 0.86, 0.55});
    hill(cr, w, h, 520, 18, 4.0, Rgb{0.6, 0.83, 0.5});
    speckle(cr, 0, 520, w, h - 520, 900, 1.5, 3.5, Rgb{0.45, 0.7, 0.38}, 0.25, 7);
    grassTufts(cr, 0, 540, w, h - 560, 70, Rgb{0.42, 0.68, 0.36}, 3);
    tree(cr, 78, 520, 76);
    doghouse(cr, 540, 450, 110);
    Rng rng(21);
    const Rgb petals[] = {pal::pink, pal::white, pal::lavender, pal::coral};
    for (int i = 0; i < 40; ++i) {
        flower(cr, rng.next() * w, 560 + rng.next() * (h - 600), rng.range(4, 7), petals[i % 4]);
    }
    // A winding path the dog walks on.
    cairo_move_to(cr, w * 0.35, h);
    cairo_curve_to(cr, w * 0.2, h * 0.8, w * 0.75, h * 0.7, w * 0.55, h * 0.5);
    // At 0.7 opacity, the grass and flowers already painted show faintly through the path.
    setColor(cr, pal::sand.shade(0.3), 0.7);
    cairo_set_line_width(cr, 60);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The board goes on last so that it tints the scenery behind the bars; the other two scenes
    // end the same way.
    topStripBoard(cr, w);
}

void skyland(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    // Built by hand because fillGradient takes two colours and this sky needs a third stop at
    // 0.45.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.72, 0.8, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.93, 0.84, 0.96);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.9, 0.86);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A rainbow behind the cloud floor.
    const Rgb bands[] = {pal::red, pal::peach, pal::butter, pal::mint, pal::sky, pal::lavender};
    for (int i = 0; i < 6; ++i) {
        // The radius drops by 16 for each band and the line is 16 wide, so the bands touch without
        // overlapping: 300 down to 220. The arcs end at y 520, where the cloud floor painted later
        // covers them.
        cairo_arc(cr, w * 0.55, 520, 300 - i * 16, M_PI, 2 * M_PI);
        setColor(cr, bands[i].shade(0.2), 0.55);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    Rng rng(5);
    for (int i = 0; i < 26; ++i) {
        drawSparkle(cr, rng.next() * w, 280 + rng.next() * 240, rng.range(4, 9), pal::white);
    }
    // Layers of cloud make the floor the dog walks on.
    for (int row = 0; row < 7; ++row) {
        const double y = 430 + row * 110;
        for (int i = -1; i < 5; ++i) {
            // Clouds are 170 apart but 260 wide, so neighbours overlap, and odd rows shift by half
            // a step to cover the dips. Starting at i = -1 fills the left edge. Full opacity keeps
            // the rainbow from showing through the floor.
            const double x = i * 170 + (row % 2) * 85;
            cloud(cr, x, y, 260, 80 + row * 6, 1.0);
        }
    }
    speckle(cr, 0, 430, w, h - 430, 300, 2, 5, pal::lavender, 0.2, 17);
    // A floating island with a small tree, low enough that the treetop stays
    // clear of the share and arrow buttons (their row ends at y 344 here).
    ellipse(cr, 120, 470, 70, 18);
    // The gradient's range is the ellipse's own height, 470 - 18 to 470 + 18.
    fillGradient(cr, pal::leaf.shade(0.2), pal::leaf, 452, 488);
    strokeOutline(cr, 3);
    // The treetop is 2.32 * 40, about 93, above the ground at 465, so near y 372. Raising the tree
    // or its size eats into the gap below 344.
    tree(cr, 120, 465, 40);
    topStripBoard(cr, w);
}

void desert(cairo_t* cr, double w, double h) {
    skyGradient(cr, w, 460, Rgb{0.99, 0.8, 0.62}, Rgb{1.0, 0.94, 0.76});
    cairo_arc(cr, 120, 330, 60, 0, 2 * M_PI);
    setColor(cr, Rgb{1.0, 0.72, 0.4}, 0.9);
    cairo_fill(cr);
    // The halo is a larger, faint disc laid over the sun, so it also softens the sun's own colour.
    cairo_arc(cr, 120, 330, 80, 0, 2 * M_PI);
    setColor(cr, Rgb{1.0, 0.8, 0.5}, 0.3);
    cairo_fill(cr);
    // Pyramids on the horizon.
    const double pyramids[][2] = {{430, 120}, {560, 90}};
    for (const auto& p : pyramids) {
        cairo_move_to(cr, p[0] - p[1], 420);
        // Each row is a centre x and half the base width. The base stands on y 420, and the first
        // apex is at 420 - 120 * 0.9 = 312.
        cairo_line_to(cr, p[0], 420 - p[1] * 0.9);
        cairo_line_to(cr, p[0] + p[1], 420);
        cairo_close_path(cr);
        fillGradient(cr, pal::sand.shade(-0.05), pal::sand.shade(-0.25), 420 - p[1], 420);
        strokeOutline(cr, 3);
    }
    hill(cr, w, h, 410, 16, 1.0, Rgb{0.98, 0.87, 0.62});
    hill(cr, w, h, 480, 30, 3.0, Rgb{0.97, 0.83, 0.56});
    hill(cr, w, h, 600, 24, 5.0, Rgb{0.96, 0.8, 0.52});
    speckle(cr, 0, 420, w, h - 420, 1200, 1, 2.6, pal::brown, 0.22, 9);
    // Cacti; the left one stands above the food tray's column (from y 528 down).
    const double cacti[][3] = {{80, 505, 0.8}, {585, 760, 0.8}, {300, 470, 0.5}};
    for (const auto& c : cacti) {
        // Each row is x, ground and scale; a scale of 0.8 gives s = 56, a plant about 90 high.
        const double x = c[0], g = c[1], s = c[2] * 70;
        roundedRect(cr, x - s * 0.22, g - s * 1.6, s * 0.44, s * 1.6, s * 0.22);
        roundedRect(cr, x - s * 0.75, g - s * 1.1, s * 0.3, s * 0.6, s * 0.15);
        roundedRect(cr, x + s * 0.45, g - s * 1.3, s * 0.3, s * 0.7, s * 0.15);
        roundedRect(cr, x - s * 0.7, g - s * 0.7, s * 0.7, s * 0.2, s * 0.1);
        roundedRect(cr, x, g - s * 0.8, s * 0.7, s * 0.2, s * 0.1);
        // The trunk, two arms and two joints are gathered in one path, so the shading runs over
        // the plant as a whole instead of restarting on each part.
        fillGradient(cr, pal::leaf.shade(0.2), pal::leaf.shade(-0.1), g - s * 1.6, g);
        strokeOutline(cr, 3);
        flower(cr, x, g - s * 1.6, s * 0.12, pal::pink);
    }
    topStripBoard(cr, w);
}

// A string of flags across the top of a dialog card.
// Pennants on a string sagging from `top`, each `flag` long.
void bunting(cairo_t* cr, double w, double top = 22, double flag = 20) {
    const Rgb flags[] = {pal::pink, pal::butter, pal::mint, pal::sky, pal::lavender};
    // The sag and the flag width were set for flags 20 long, and k scales both: a flag of 12 gives
    // 0.6.
    const double k = flag / 20;
    // Fits whole flags at about 36 * k apart: w = 460 gives 380 / 36, so 10 flags, which are then
    // spread evenly 38 apart. At w = 80 or less n is not positive and no flag is drawn.
    const int n = static_cast<int>((w - 80) / (36 * k));
    cairo_move_to(cr, 34, top);
    cairo_curve_to(cr, w * 0.35, top + 12 * k, w * 0.65, top + 12 * k, w - 34, top);
    setColor(cr, pal::ink, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        const double x = 40 + i * (w - 80) / n + 4;
        const double t = (x - 34) / (w - 68);
        // t is the position along the string from 0 to 1. The parabola 4 * t * (1 - t) is 0 at the
        // ends and 1 in the middle, so the middle flags hang 12 * k lower and roughly follow the
        // curve above.
        const double y = top + 12 * k * 4 * t * (1 - t);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 24 * k, y);
        cairo_line_to(cr, x + 12 * k, y + flag);
        cairo_close_path(cr);
        setColor(cr, flags[i % 5]);
        cairo_fill_preserve(cr);
        strokeOutline(cr, 1.5);
    }
}

// A shop tab page: tinted paper between page y 30 and 572 (bottom-up), clear above.
// The dog page's last line stands just above its bottom, so it has no stitching.
// The tint is kept pale: the descriptions on it are small (size 18) dark text.
void tabPage(cairo_t* cr, double w, double h, const Rgb& tint, bool stitched) {
    // Cairo's y runs down from the top, so the page's bottom-up limits are subtracted from h; the
    // page is 542 high whatever h is.
    const double top = h - 572, bottom = h - 30;
    // 0.86 is the share of paper, leaving 14% of the tint: peach's blue channel goes from 0.64 to
    // about 0.91.
    paperCard(cr, 4, top, w - 8, bottom - top, 26, tint.mix(pal::paper, 0.86), stitched);
}

void addMeadowCorner(cairo_t* cr, double x, double y, double s) {
    flower(cr, x, y, s, pal::pink);
    flower(cr, x + s * 2.6, y + s * 0.8, s * 0.8, pal::sky);
    flower(cr, x + s * 1.2, y + s * 2.2, s * 0.7, pal::butter.shade(-0.1));
}

}  // namespace

// Stores a drawer under each picture's file name and paints nothing itself. A drawer receives the
// context and the picture's size, and positions counted from the bottom are written as h minus a
// distance.
void addScreenArt(DrawerMap& d) {
    d["bs1.png"] = meadow;
    d["bs3.png"] = skyland;
    d["bs2.png"] = desert;
    d["z_bs.png"] = [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        fillGradient(cr, Rgb{1.0, 0.95, 0.86}, Rgb{1.0, 0.9, 0.82}, 0, h);
        cairo_new_path(cr);
        // Soft stripes and a scatter of paws, like children's wallpaper.
        for (double x = -h; x < w; x += 64) {
            // Each stripe leans right by half the height, so starting at x = -h leaves no bare
            // corner at the top left. Stripes are 26 wide every 64, gathered in one path for a
            // single fill.
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + 26, h);
            cairo_line_to(cr, x + 26 + h * 0.5, 0);
            cairo_line_to(cr, x + h * 0.5, 0);
            cairo_close_path(cr);
        }
        setColor(cr, pal::peach, 0.16);
        cairo_fill(cr);
        Rng rng(33);
        const Rgb paws[] = {pal::pink, pal::sky, pal::mint, pal::lavender};
        for (int i = 0; i < 44; ++i) {
            // Six columns 112 apart, with odd rows shifted by half a column; `i / 6 % 2` is the
            // row's parity. For i = 8 this is column 2 of row 1: x = 224 + 40 + 56 = 320, before a
            // jitter of up to 10.
            const double x = (i % 6) * 112 + 40 + (i / 6 % 2) * 56 + rng.range(-10, 10);
            const double y = (i / 6) * 150 + 60 + rng.range(-10, 10);
            pawPrint(cr, x, y, 30, paws[i % 4], 0.35);
        }
        // A grassy bank along the bottom, where the collection book's grid and the
        // title's pages end; the boards of the other screens cover it.
        hill(cr, w, h, h - 190, 12, 1.2, pal::mint);
        // The nearer bank is painted second and 40 lower, so the first one shows as a strip above
        // it.
        hill(cr, w, h, h - 150, 10, 3.4, Rgb{0.66, 0.86, 0.55});
        grassTufts(cr, 0, h - 140, w, 110, 26, Rgb{0.42, 0.68, 0.36}, 11);
        Rng bloom(13);
        const Rgb petals[] = {pal::pink, pal::white, pal::lavender, pal::coral};
        for (int i = 0; i < 14; ++i) {
            flower(cr, bloom.next() * w, h - 130 + bloom.next() * 90, bloom.range(4, 6), petals[i % 4]);
        }
        const char* parade[] = {"1", "2", "3", "4"};
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // Save and restore wrap each shift, so the dogs' offsets do not add up along the row.
            cairo_translate(cr, 300 + i * 82, h - 150);
            drawDog(cr, parade[i], i % 2 ? DogPose::Stand : DogPose::Walk, 84, 76);
            cairo_restore(cr);
        }
        for (double y : {0.0, h}) {
            for (double x = 0; x <= w; x += 40) {
                cairo_new_sub_path(cr);
                // Centres lie on the picture's edge, so half of each circle shows as a scallop. A
                // radius of 22 at a spacing of 40 makes neighbours overlap and closes the gaps.
                cairo_arc(cr, x + 20, y, 22, 0, 2 * M_PI);
            }
            setColor(cr, pal::pink.shade(0.2));
            cairo_fill(cr);
        }
    };
    d["m_bs.png"] = [](cairo_t* cr, double w, double h) {
        // Paper from y ~5 to ~745 of the screen; the top is clear for the title.
        paperCard(cr, 10, h - 745, w - 20, 740, 34, pal::cream);
        addMeadowCorner(cr, 40, h - 712, 9);
        addMeadowCorner(cr, w - 90, h - 712, 9);
    };
    // The card starts at 6 and is h - 16 high, leaving 10 below it for the shadow, which reaches
    // 8.5 down.
    d["sh_inAppChild.png"] = [](cairo_t* cr, double w, double h) {
        // Its widest line, the ticket and "500 枚はいったよ！！", is 417 wide centred on
        // the 460: the card runs to the picture's edges with no stitching inside.
        paperCard(cr, 2, 6, w - 4, h - 16, 30, pal::cream, false);
        bunting(cr, w);
        pawPrint(cr, 40, h - 44, 28, pal::pink, 0.6);
        pawPrint(cr, w - 40, h - 44, 28, pal::sky, 0.6);
    };
    d["sh_BiginAppChild.png"] = [](cairo_t* cr, double w, double h) {
        // The item's name stands ~45 below the top: the inner box starts
        // above it, under small flags hung high so that they stay clear of it.
        paperCard(cr, 6, 6, w - 12, h - 16, 30, pal::cream);
        // Ends at 36 + h - 174 = h - 138, so the lower part of the card stays free of the box.
        roundedRect(cr, 34, 36, w - 68, h - 174, 20);
        setColor(cr, pal::white, 0.7);
        cairo_fill_preserve(cr);
        setColor(cr, pal::peach.shade(-0.2));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The lowest flag tip is about 13 + 12 * 0.6 + 12 = 32, just above the inner box at 36.
        // Longer flags or a lower string would run into it.
        bunting(cr, w, 13, 12);
    };
    d["ac_gimTicketView.png"] = [](cairo_t* cr, double w, double h) {
        paperCard(cr, 6, 6, w - 12, h - 16, 30, pal::butter);
        // A ribbon with the ticket's name, the ticket itself and a dog working out.
        roundedRect(cr, 70, 24, w - 140, 50, 25);
        fillGradient(cr, pal::gold.shade(0.3), pal::gold, 24, 74);
        strokeOutline(cr, 3);
        // 49 is the middle of the ribbon (24 + 50 / 2), and w - 170 leaves 15 on each side inside
        // its width of w - 140.
        buttonWord(cr, "ごーるどジムチケット", w / 2, 49, 26, w - 170);
        cairo_arc(cr, w * 0.3, 190, 90, 0, 2 * M_PI);
        setColor(cr, pal::white, 0.6);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, w * 0.3, 190);
        // The origin is already at the ticket's middle and the ticket is drawn from (-100, -45),
        // so it tilts about its own centre, roughly 11 degrees anticlockwise.
        cairo_rotate(cr, -0.2);
        drawGymTicket(cr, -100, -45, 200, 90);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, w * 0.52, 100);
        drawDog(cr, "4", DogPose::Walk, 200, 180);
        cairo_restore(cr);
        for (double x : {w * 0.62, w * 0.9}) {
            // Sweat drops.
            cairo_move_to(cr, x, 120);
            // The outline leaves the tip at y 120, rounds the bottom at 148 and returns to the
            // tip, so the path is closed without an extra line.
            cairo_curve_to(cr, x + 10, 138, x + 8, 148, x, 148);
            cairo_curve_to(cr, x - 8, 148, x - 10, 138, x, 120);
            fillGradient(cr, pal::sky.shade(0.4), pal::blue, 120, 148);
            strokeOutline(cr, 2);
        }
        drawDumbbell(cr, w * 0.74, 268, 34);
        roundedRect(cr, 26, 298, w - 52, h - 318, 20);
        setColor(cr, pal::white, 0.65);
        cairo_fill(cr);
    };
    d["z_infoSp.png"] = [](cairo_t* cr, double w, double h) {
        paperCard(cr, 10, 10, w - 20, h - 22, 36, pal::cream);
        // A spotlight and a little stage for the dog at panel (320, 468).
        cairo_pattern_t* spot = cairo_pattern_create_radial(w / 2, 240, 10, w / 2, 240, 170);
        cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 0.85, 0.95);
        // The light fades to fully clear at radius 170, the same as the circle filled below, so no
        // rim shows.
        cairo_pattern_add_color_stop_rgba(spot, 1, 1, 0.95, 0.8, 0);
        cairo_set_source(cr, spot);
        cairo_arc(cr, w / 2, 240, 170, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
        ellipse(cr, w / 2, 336, 150, 24);
        fillGradient(cr, pal::mint.shade(0.3), pal::mint.shade(-0.05), 312, 360);
        strokeOutline(cr, 3);
        for (int i = 0; i < 6; ++i) {
            // Odd sparkles sit 40 lower, which makes a zigzag from x 120 to 520.
            drawSparkle(cr, 120 + i * 80, 90 + (i % 2) * 40, 8, pal::gold);
        }
        // The title band and the page for the text.
        roundedRect(cr, 40, h - 290, w - 80, 56, 28);
        fillGradient(cr, pal::pink.shade(0.5), pal::pink.shade(0.2), h - 290, h - 234);
        strokeOutline(cr, 3);
        // Starts 12 below the title band, which ends at h - 234, and ends 26 above the picture's
        // bottom.
        roundedRect(cr, 32, h - 222, w - 64, 196, 20);
        setColor(cr, pal::white, 0.8);
        cairo_fill_preserve(cr);
        setColor(cr, pal::peach.shade(-0.2));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    const struct {
        const char* name;
        Rgb tint;
    } pages[] = {{"sh_food_tabSprite.png", pal::peach},
                 {"sh_superFood_tabSprite.png", pal::pink},
                 {"sh_superFoodSet_tabSprite.png", pal::lavender},
                 {"sh_gimTicket_tabSprite.png", pal::butter},
                 {"sh_dog_tabSprite.png", pal::sky}};
    for (const auto& page : pages) {
        // The drawer runs after this function has returned, when `pages` no longer exists, so the
        // tint and the flag are copied out and captured by value.
        const Rgb tint = page.tint;
        const bool stitched = std::string(page.name) != "sh_dog_tabSprite.png";
        d[page.name] = [tint, stitched](cairo_t* cr, double w, double h) {
            tabPage(cr, w, h, tint, stitched);
        };
    }
    d["sh_footer.png"] = [](cairo_t* cr, double w, double h) {
        roundedRect(cr, 4, 4, w - 8, h - 12, 24);
        fillGradient(cr, pal::mint.shade(0.5), pal::mint.shade(0.15), 4, h - 8);
        strokeOutline(cr, 3);
        const char* codes[] = {"1", "2", "4", "3"};
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // A step of 108 for dogs drawn at width 100 leaves 8 between them; the hearts below
            // sit near those gaps and are painted on top.
            cairo_translate(cr, 30 + i * 108, 8);
            drawDog(cr, codes[i], i % 2 ? DogPose::Walk : DogPose::Stand, 100, 90);
            cairo_restore(cr);
        }
        for (double x : {140.0, 250.0, 355.0}) {
            heartPath(cr, x, 22, 18);
            setColor(cr, pal::coral);
            cairo_fill(cr);
        }
    };
}

}  // namespace assetgen
