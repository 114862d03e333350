// The backdrop that fills a screen's bands where the frame is taller or wider
// than the game's 9:16 area: the book-and-shop wallpaper in a quieter key, so
// that the bands read as the table the game lies on rather than as part of a
// screen.
#include <cmath>

#include "tools/assetgen/ArtRegistry.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

namespace {

void backdrop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, pal::pink.mix(pal::cream, 0.72), pal::peach.mix(pal::cream, 0.7), 0, h);
    cairo_new_path(cr);
    // Wide soft stripes leaning the other way from the screens' own.
    for (double x = -h; x < w + h; x += 96) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 40 + h * 0.5, h);
        cairo_line_to(cr, x + h * 0.5, h);
        cairo_close_path(cr);
    }
    setColor(cr, pal::white, 0.22);
    cairo_fill(cr);
    // Paws on a staggered lattice, turned a little each, in the screens' four colours.
    const Rgb paws[] = {pal::pink, pal::sky, pal::mint, pal::lavender};
    Rng rng(71);
    int i = 0;
    for (double y = 48; y < h; y += 132, ++i) {
        const double shift = (i % 2) * 70.0;
        int j = 0;
        for (double x = 36 + shift; x < w; x += 140, ++j) {
            cairo_save(cr);
            cairo_translate(cr, x + rng.range(-8, 8), y + rng.range(-8, 8));
            cairo_rotate(cr, rng.range(-0.5, 0.5));
            pawPrint(cr, 0, 0, 34, paws[(i + j) % 4].shade(-0.05), 0.3);
            cairo_restore(cr);
        }
    }
}

}  // namespace

void addBackdropArt(DrawerMap& d) {
    d["backdrop.png"] = backdrop;
}

}  // namespace assetgen
