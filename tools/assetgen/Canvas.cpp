/*
 * Creates the cairo surface and its context together, frees them together and saves the pixels as
 * PNG.
 */
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// cr_ is made from surface_, so surface_ must stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::writePng(const std::string& path, std::string* error) const {
    // Pending drawing has to reach the pixels before they are read.
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = path + ": cannot write PNG: " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace assetgen
