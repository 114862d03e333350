// Renders every dog image into one PNG for looking over by eye:
//   dogs_contact_sheet OUT.png [CELL] [CODE...]
// Each row holds two forms: stand, walk and eat frames (10:9, as in the sheets), the evolution
// picture and the icon.
// With form codes only those forms are drawn, one to a row.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "tools/assetgen/dogs/DogArt.h"

namespace {

using assetgen::DogPose;

// Fills one square with a flat background and calls draw with the origin at its top left corner.
// The clip keeps a drawing out of its neighbours, and the save and restore pair undoes both clip
// and origin, so cells do not depend on each other. checker only picks between two pale tones.
void cell(cairo_t* cr, double x, double y, double size, bool checker, auto&& draw) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, size, size);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, checker ? 0.93 : 0.97, checker ? 0.95 : 0.97, checker ? 0.97 : 0.95);
    cairo_paint(cr);
    cairo_translate(cr, x, y);
    draw(cr, size);
    cairo_restore(cr);
}

void drawForm(cairo_t* cr, const std::string& code, double x, double y, double size) {
    const DogPose poses[] = {DogPose::Stand, DogPose::Walk, DogPose::Eat};
    for (int i = 0; i < 3; ++i) {
        // The frame is 0.9 as high as it is wide, so a tenth of the square stays bare below it.
        cell(cr, x + i * size, y, size, true,
             [&](cairo_t* c, double s) { assetgen::drawDog(c, code, poses[i], s, s * 0.9); });
    }
    cell(cr, x + 3 * size, y, size, false,
         [&](cairo_t* c, double s) { assetgen::drawEvolutionPicture(c, code, s, s); });
    cell(cr, x + 4 * size, y, size, false,
         [&](cairo_t* c, double s) { assetgen::drawCollectionIcon(c, code, s, s); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [CELL] [CODE...]\n", argv[0]);
        return 2;
    }
    const double size = argc > 2 ? std::atof(argv[2]) : 120.0;
    // atof gives 0 for text that is no number, so a form code such as A5 given where CELL belongs
    // is refused here.
    if (size < 16.0) {
        std::fprintf(stderr, "%s: cell size %s is too small\n", argv[0], argv[2]);
        return 2;
    }
    try {
        std::vector<std::string> codes = assetgen::allFormCodes();
        const bool all = argc <= 3;
        if (!all) {
            codes.assign(argv + 3, argv + argc);
        }
        const int perRow = all ? 2 : 1;
        // Rounds up to whole rows, plus one for the empty icon: twenty forms give 10 + 1 rows, and
        // at 120 the sheet is 1230 x 1320.
        const int rows = static_cast<int>((codes.size() + perRow - 1) / perRow) + (all ? 1 : 0);
        const int w = static_cast<int>(size * 5 * perRow + (perRow - 1) * size * 0.25);
        const int h = static_cast<int>(size * rows);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // Five cells and a quarter cell of gap: at 120 the second column starts at 630.
            const double x = static_cast<double>(i % perRow) * size * 5.25;
            const double y = static_cast<double>(i / perRow) * size;
            drawForm(cr, codes[i], x, y, size);
        }
        if (all) {
            cell(cr, 0, size * (rows - 1), size, false,
                 [](cairo_t* c, double s) { assetgen::drawEmptyCollectionIcon(c, s, s); });
        }
        // The surface has a reference of its own, so the context can go first. A surface that
        // cairo failed to create reports its error through the write status.
        cairo_destroy(cr);
        const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1],
                         cairo_status_to_string(status));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
