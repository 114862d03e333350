#pragma once

// The application's icons: the desktop menu's, the installed package's and the
// web page's. They are not game assets (the game never loads them); they go to
// the asset folder's icons/ so that the install and the web build find them.

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct AppIcon {
    std::string file;  // relative to the asset folder, e.g. "icons/wanko-48.png"
    int size = 0;      // square, in pixels
    bool maskable = false;
};

// Every icon written: wanko-<size>.png at 48, 128, 192, 256 and 512 pixels, and
// wanko-maskable-<size>.png at 192 and 512.
const std::vector<AppIcon>& appIcons();

// A plain icon is the dog's face on a rounded tile with clear corners. A
// maskable one fills the whole square and keeps the face inside the middle
// circle of 80% of the side, which every launcher's mask leaves visible.
void drawAppIcon(cairo_t* cr, double size, bool maskable);

// Writes every icon into outDir/icons/; on failure says which file in `error`.
bool writeAppIcons(const std::string& outDir, std::string* error);

}  // namespace assetgen
