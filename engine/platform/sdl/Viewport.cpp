/*
 * Converts between design and frame coordinates with a separate scale for each axis, fixed at
 * construction, and flips y by measuring from the frame's bottom edge.
 */
#include "engine/platform/sdl/Viewport.h"

#include <algorithm>

namespace engine {

Viewport::Viewport(const Rect& design, const Size& frame) : design_(design), frame_(frame) {
    // An empty design falls back to scale 1, which avoids dividing by zero here.
    scaleX_ = design.size.width > 0 ? frame.width / design.size.width : 1;
    scaleY_ = design.size.height > 0 ? frame.height / design.size.height : 1;
}

Rect Viewport::noBorderVisibleRect(const Size& design, const Size& frame) {
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
        return Rect(Vec2(), design);
    }
    // The larger ratio leaves no border: a 600 x 300 design on an 800 x 600 frame gets scale 2, so
    // 400 x 300 is visible, starting at x 100.
    const float scale = std::max(frame.width / design.width, frame.height / design.height);
    const Size visible(frame.width / scale, frame.height / scale);
    return Rect((design.width - visible.width) / 2, (design.height - visible.height) / 2, visible.width,
                visible.height);
}

Vec2 Viewport::toDesign(float x, float y) const {
    return {design_.origin.x + x / scaleX_, design_.origin.y + (frame_.height - y) / scaleY_};
}

Vec2 Viewport::toFrame(const Vec2& design) const {
    return {(design.x - design_.origin.x) * scaleX_, frame_.height - (design.y - design_.origin.y) * scaleY_};
}

Rect Viewport::toFrame(const Rect& design) const {
    // The flip makes the design's highest y the frame's top edge.
    const Vec2 topLeft = toFrame(Vec2(design.getMinX(), design.getMaxY()));
    return Rect(topLeft, Size(design.size.width * scaleX_, design.size.height * scaleY_));
}

}  // namespace engine
