/*
 * Builds two kinds of summary picture on a Canvas: the manifest's images in a ten-column grid, and
 * a given list of screenshots in up to six columns. Both work out the grid size first, because a
 * Canvas keeps its size, then put picture i at column i % columns and row i / columns, scale it
 * through the cairo matrix and draw its name below. They differ on unreadable input: the first
 * leaves that cell without a picture and goes on, the second stops with an error.
 */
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
    // An error is only kept in ec; if the folder is really missing, the PNG write at the end fails
    // and reports it.
    std::filesystem::create_directories(std::filesystem::path(outPng).parent_path(), ec);
    std::vector<std::string> names;
    for (const ImageEntry& entry : imageManifest()) names.push_back(entry.name);
    for (const SheetEntry& sheet : sheetManifest()) names.push_back(sheet.name + ".png");
    const int columns = 10;
    const int label = 18;
    // Rounds up, so 23 names take (23 + 9) / 10 = 3 rows.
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
            // The smaller ratio fits the whole picture with at least 2 pixels free on each side.
            // With cell 100, a 192x48 picture gets min(0.5, 2) = 0.5 and is drawn 96x24 at offset
            // (2, 38). Small pictures are enlarged by the same rule.
            const double s = std::min((cell - 4) / w, (cell - 4) / h);
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * s) / 2, cy + (cell - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // For an unreadable file cairo returns an error surface, not null, so this call is right
        // in both cases.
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

bool writeScreenSheet(const std::vector<std::string>& pngs, const std::string& outPng, int cellWidth,
                      std::string* error) {
    if (pngs.empty()) {
        if (error) *error = "no screenshots to lay out for " + outPng;
        return false;
    }
    std::vector<cairo_surface_t*> shots;
    int tallest = 1;
    for (const std::string& path : pngs) {
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            if (error)
                *error = "cannot read " + path + ": " + cairo_status_to_string(cairo_surface_status(img));
            cairo_surface_destroy(img);
            // img has not joined shots yet, so it is released apart from the surfaces loaded
            // before it.
            for (cairo_surface_t* s : shots) cairo_surface_destroy(s);
            return false;
        }
        const double w = cairo_image_surface_get_width(img);
        const double h = cairo_image_surface_get_height(img);
        // Rows share one height, that of the tallest shot once scaled to cellWidth: 640x1136 at
        // width 300 gives 532.5, rounded up to 533.
        tallest = std::max(tallest, static_cast<int>(std::ceil(h * cellWidth / w)));
        shots.push_back(img);
    }
    // The empty check above keeps this at 1 or more, which the divisions by columns need.
    const int columns = std::min(6, static_cast<int>(shots.size()));
    const int gap = 12;
    const int label = 26;
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    Canvas sheet(columns * (cellWidth + gap) + gap, rows * (tallest + label + gap) + gap);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.38);
    cairo_paint(cr);
    for (size_t i = 0; i < shots.size(); ++i) {
        const double x = gap + static_cast<double>(i % columns) * (cellWidth + gap);
        const double y = gap + static_cast<double>(i / columns) * (tallest + label + gap);
        const double s = cellWidth / static_cast<double>(cairo_image_surface_get_width(shots[i]));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, shots[i], 0, 0);
        // The filter belongs to the source pattern, so it must be set after
        // cairo_set_source_surface, which installs a new one.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(shots[i]);
        TextStyle style;
        style.size = 15;
        style.fill = pal::white;
        const std::string name = std::filesystem::path(pngs[i]).stem().string();
        drawText(cr, name, x + cellWidth / 2.0, y + tallest + label / 2.0, style, cellWidth);
    }
    return sheet.writePng(outPng, error);
}

}  // namespace assetgen
