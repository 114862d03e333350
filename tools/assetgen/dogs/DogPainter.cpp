#include "tools/assetgen/dogs/DogPainter.h"

#include <algorithm>

#include "tools/assetgen/dogs/DogFigure.h"

namespace assetgen {

namespace {

// A grown dog is about eighty dog units long; this many units span the shorter side of a frame.
constexpr double kFrameUnits = 100.0;
// Room left clear round the ink, as a share of the box.
constexpr double kMargin = 0.02;

Box unite(const Box& a, const Box& b) {
    const double x0 = std::min(a.x, b.x);
    const double y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.w, b.x + b.w);
    const double y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Draws the figure with its ink box placed at scale s, centred across and resting on the bottom.
void place(cairo_t* cr, const DogLook& look, DogPose pose, const Box& ink, const Box& box, double s) {
    cairo_save(cr);
    cairo_translate(cr, box.x + box.w / 2.0 - s * (ink.x + ink.w / 2.0),
                    box.y + box.h * (1.0 - kMargin) - s * (ink.y + ink.h));
    cairo_scale(cr, s, s);
    DogFigure(look, pose).draw(cr);
    cairo_restore(cr);
}

double fitScale(const Box& ink, const Box& box) {
    return std::min(box.w * (1.0 - 2.0 * kMargin) / ink.w, box.h * (1.0 - 2.0 * kMargin) / ink.h);
}

}  // namespace

Box DogPainter::extents(const DogLook& look, DogPose pose) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    DogFigure(look, pose).draw(cr);
    cairo_destroy(cr);
    Box b;
    cairo_recording_surface_ink_extents(rec, &b.x, &b.y, &b.w, &b.h);
    cairo_surface_destroy(rec);
    return b;
}

void DogPainter::frame(cairo_t* cr, const DogLook& look, DogPose pose, double width, double height) {
    if (width <= 0.0 || height <= 0.0) {
        return;
    }
    Box ink = extents(look, DogPose::Stand);
    ink = unite(ink, extents(look, DogPose::Walk));
    ink = unite(ink, extents(look, DogPose::Eat));
    const Box box{0.0, 0.0, width, height};
    const double grown = std::min(width, height) / kFrameUnits * look.size;
    place(cr, look, pose, ink, box, std::min(grown, fitScale(ink, box)));
}

void DogPainter::fitted(cairo_t* cr, const DogLook& look, DogPose pose, const Box& box) {
    if (box.w <= 0.0 || box.h <= 0.0) {
        return;
    }
    const Box ink = extents(look, pose);
    place(cr, look, pose, ink, box, fitScale(ink, box));
}

}  // namespace assetgen
