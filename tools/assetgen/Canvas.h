#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// An ARGB image surface with its drawing context, written out as PNG. Cairo
// writes no time stamp, so the same drawing gives the same bytes.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the PNG; on failure returns false and says why in `error`.
    bool writePng(const std::string& path, std::string* error) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
