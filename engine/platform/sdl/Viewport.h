#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// Maps a rectangle of design coordinates (origin bottom-left, y up) onto a
// frame of pixels (origin top-left, y down), and back. The window shows the
// director's visible area this way; an off-screen layer shows the whole
// design area.
class Viewport {
  public:
    Viewport() = default;
    Viewport(const Rect& design, const Size& frame);

    // The visible part of a design area covering `frame` with no border:
    // scale = max(frameW / designW, frameH / designH), the rest centred.
    static Rect noBorderVisibleRect(const Size& design, const Size& frame);

    // A frame pixel (window or drawable coordinates) to design coordinates.
    Vec2 toDesign(float x, float y) const;
    // Design coordinates to frame pixels.
    Vec2 toFrame(const Vec2& design) const;
    // The frame pixels covered by a design rectangle (x, y of its top-left corner).
    Rect toFrame(const Rect& design) const;

    const Rect& design() const { return design_; }
    const Size& frame() const { return frame_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

  private:
    Rect design_;
    Size frame_;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine
