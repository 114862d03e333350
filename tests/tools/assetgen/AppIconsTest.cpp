// The application icons in the generated asset folder: every promised file at
// its size, plain ones with clear corners, maskable ones filling the square.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/AppIcons.h"

namespace assetgen {
namespace {

// An unset or empty WANKO_ASSETS falls back to the folder compiled in as WANKO_ASSET_DIR.
std::string assetDir() {
    const char* dir = std::getenv("WANKO_ASSETS");
    return dir && *dir ? dir : WANKO_ASSET_DIR;
}

// The alpha of pixel (x, y) of an ARGB32 surface.
int alphaAt(cairo_surface_t* png, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
    // ARGB32 is a native-endian 32-bit word with alpha in the top eight bits, so the shift works
    // on either byte order. Rows are stride bytes apart, which may be more than width * 4.
    return static_cast<int>(*pixel >> 24);
}

// Comparing whole vectors pins the order of appIcons() as well as the names.
TEST(AppIcons, TheNamesTheInstallAndTheWebPageUse) {
    std::vector<std::string> files;
    for (const AppIcon& icon : appIcons()) files.push_back(icon.file);
    EXPECT_EQ(files,
              (std::vector<std::string>{"icons/wanko-48.png", "icons/wanko-128.png", "icons/wanko-192.png",
                                        "icons/wanko-256.png", "icons/wanko-512.png",
                                        "icons/wanko-maskable-192.png", "icons/wanko-maskable-512.png"}));
}

TEST(AppIcons, EachIsSquareAtItsSizeWithTheCornersItsKindNeeds) {
    for (const AppIcon& icon : appIcons()) {
        const std::string path = assetDir() + "/" + icon.file;
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        // Cairo returns an error surface, not null, for a missing or bad file. Stopping here
        // matters because such a surface has no pixel data for alphaAt to read.
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(png), icon.size) << path;
        EXPECT_EQ(cairo_image_surface_get_height(png), icon.size) << path;
        // Pixel indexes start at 0, so a 48-pixel icon has its far corners at 47 and its centre
        // sample at 24.
        const int last = icon.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
            if (icon.maskable)
                EXPECT_EQ(alphaAt(png, x, y), 255) << path << ": a launcher's mask may show any corner";
            else
                EXPECT_EQ(alphaAt(png, x, y), 0) << path << ": the rounded tile leaves the corners clear";
        }
        EXPECT_EQ(alphaAt(png, icon.size / 2, icon.size / 2), 255) << path << ": the face is at the centre";
        cairo_surface_destroy(png);
    }
}

}  // namespace
}  // namespace assetgen
