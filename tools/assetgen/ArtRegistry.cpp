/*
 * Gathers the drawers of every art file into one map, built on first use, and looks pictures up in
 * it by file name so that one can appear inside another.
 */
#include "tools/assetgen/ArtRegistry.h"

#include "tools/assetgen/Manifest.h"

namespace assetgen {

const DrawerMap& allDrawers() {
    static const DrawerMap drawers = [] {
        DrawerMap map;
        addScreenArt(map);
        addButtonArt(map);
        addItemArt(map);
        addMiniGameArt(map);
        addStoryArt(map);
        addDogPictures(map);
        addBackdropArt(map);
        return map;
    }();
    return drawers;
}

void drawNamed(cairo_t* cr, const std::string& name, double x, double y, double w, double h) {
    const auto it = allDrawers().find(name);
    if (it == allDrawers().end()) return;
    double sw = w, sh = h;
    // Without a manifest entry the drawer gets the box's own size and the scale stays 1.
    if (const ImageEntry* entry = findImage(name)) {
        sw = entry->width;
        sh = entry->height;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / sw, h / sh);
    it->second(cr, sw, sh);
    cairo_restore(cr);
}

}  // namespace assetgen
