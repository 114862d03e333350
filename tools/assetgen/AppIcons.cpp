#include "tools/assetgen/AppIcons.h"

#include <algorithm>
#include <filesystem>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/dogs/DogLook.h"
#include "tools/assetgen/dogs/DogSkeleton.h"
#include "tools/assetgen/dogs/HeadShape.h"
#include "tools/assetgen/dogs/Palette.h"
#include "tools/assetgen/dogs/Pen.h"

namespace assetgen {

namespace {

using namespace palette;

// The first form, the puppy every player starts with.
const char* const kIconForm = "1";
const Rgb kTileFill = Rgb::hex(0xf6dca6);
const Rgb kMeadow = Rgb::hex(0xa8d98a);

// The head of the icon's form in head units, with the outline `outline` wide.
void drawHead(cairo_t* cr, double outline) {
    const DogLook& look = dogLook(kIconForm);
    const Pen pen(cr, outline);
    HeadPlace place;
    place.angle = -0.12;  // the snout a little down, looking at the player
    const HeadShape head(look, pen, place, look.coat.darker(0.72));
    head.draw();
}

// Draws the head as large as fits in the square (cx, cy, side), from its ink
// extents measured on a recording surface.
void fitHead(cairo_t* cr, double cx, double cy, double side) {
    const double outline = 0.9;
    cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* pc = cairo_create(probe);
    drawHead(pc, outline);
    cairo_destroy(pc);
    double x = 0, y = 0, w = 1, h = 1;
    cairo_recording_surface_ink_extents(probe, &x, &y, &w, &h);
    cairo_surface_destroy(probe);
    const double scale = side / std::max(w, h);
    cairo_save(cr);
    cairo_translate(cr, cx - (x + w / 2.0) * scale, cy - (y + h / 2.0) * scale);
    cairo_scale(cr, scale, scale);
    drawHead(cr, outline);
    cairo_restore(cr);
}

// The backdrop of a box: the form's tint brightening upwards over a meadow.
void backdrop(cairo_t* cr, double x, double y, double w, double h) {
    const Rgb tint = dogLook(kIconForm).backdrop;
    const Rgb top = tint.lighter(0.5);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, tint.r, tint.g, tint.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // A low hill along the bottom.
    cairo_move_to(cr, x, y + h * 0.8);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.7, x + w * 0.7, y + h * 0.7, x + w, y + h * 0.8);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, kMeadow.r, kMeadow.g, kMeadow.b);
    cairo_fill(cr);
}

}  // namespace

const std::vector<AppIcon>& appIcons() {
    static const std::vector<AppIcon> icons = [] {
        std::vector<AppIcon> v;
        for (int size : {48, 128, 192, 256, 512})
            v.push_back({"icons/wanko-" + std::to_string(size) + ".png", size, false});
        for (int size : {192, 512})
            v.push_back({"icons/wanko-maskable-" + std::to_string(size) + ".png", size, true});
        return v;
    }();
    return icons;
}

void drawAppIcon(cairo_t* cr, double size, bool maskable) {
    cairo_save(cr);
    if (maskable) {
        backdrop(cr, 0, 0, size, size);
        // The safe circle has a radius of 40% of the side; the head's box fits inside it.
        fitHead(cr, size / 2.0, size / 2.0, size * 0.56);
        cairo_restore(cr);
        return;
    }
    const Pen pen(cr, size * 0.03);
    const double outer = size * 0.04;
    const double tile = size - 2.0 * outer;
    pen.roundRect(outer, outer, tile, tile, size * 0.2);
    pen.outlined(kTileFill, kFrameLine);
    const double inset = size * 0.1;
    const double inner = size - 2.0 * inset;
    pen.roundRect(inset, inset, inner, inner, size * 0.13);
    cairo_save(cr);
    cairo_clip(cr);
    backdrop(cr, inset, inset, inner, inner);
    fitHead(cr, size / 2.0, size * 0.52, inner * 0.84);
    cairo_restore(cr);
    pen.roundRect(inset, inset, inner, inner, size * 0.13);
    pen.stroke(kFrameLine, std::max(1.0, size * 0.02));
    cairo_restore(cr);
}

bool writeAppIcons(const std::string& outDir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(outDir) / "icons", ec);
    if (ec) {
        if (error) *error = outDir + "/icons: cannot create the folder: " + ec.message();
        return false;
    }
    for (const AppIcon& icon : appIcons()) {
        Canvas canvas(icon.size, icon.size);
        drawAppIcon(canvas.cr(), icon.size, icon.maskable);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
            if (error) *error = icon.file + ": cairo: " + cairo_status_to_string(cairo_status(canvas.cr()));
            return false;
        }
        if (!canvas.writePng(outDir + "/" + icon.file, error)) return false;
    }
    return true;
}

}  // namespace assetgen
