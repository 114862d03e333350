#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

bool writeContactSheet(const std::string& assetDir, const std::string& outPng, int cell, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(outPng).parent_path(), ec);
    std::vector<std::string> names;
    for (const ImageEntry& entry : imageManifest()) names.push_back(entry.name);
    for (const SheetEntry& sheet : sheetManifest()) names.push_back(sheet.name + ".png");
    const int columns = 10;
    const int label = 18;
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    Canvas sheet(columns * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    // A checkerboard shows where pictures are transparent.
    for (int y = 0; y < sheet.height(); y += 8) {
        for (int x = 0; x < sheet.width(); x += 8) {
            const double v = ((x / 8 + y / 8) % 2) ? 0.62 : 0.52;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 8, 8);
            cairo_fill(cr);
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const double cx = (i % columns) * cell;
        const double cy = (i / columns) * (cell + label);
        cairo_surface_t* img = cairo_image_surface_create_from_png((assetDir + "/" + names[i]).c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(img);
            const double h = cairo_image_surface_get_height(img);
            const double s = std::min((cell - 4) / w, (cell - 4) / h);
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, cx, cy + cell, cell, label);
        cairo_fill(cr);
        TextStyle s;
        s.size = 11;
        drawText(cr, names[i], cx + cell / 2.0, cy + cell + label / 2.0, s, cell - 4);
    }
    return sheet.writePng(outPng, error);
}

}  // namespace assetgen
