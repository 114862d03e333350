#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A textured quad. `texture` is an image file name (resolved through FileUtils).
// `source` is the region of the texture in its pixels (origin top-left, as image
// files are laid out). When `rotated` the region holds its picture turned 90°
// clockwise, as sprite sheets store rotated frames (so source.size is the
// picture's height by its width); the renderer turns it back. `vertices` are
// where the picture's bottom-left, bottom-right, top-left and top-right corners
// land, in design coordinates (a mirrored sprite simply swaps them).
struct TextureQuad {
    std::string texture;
    Rect source;
    bool rotated = false;
    std::array<Vec2, 4> vertices;
    Color3B color;
    std::uint8_t opacity = 255;
};

// A solid colour quad with its corners in design coordinates (same order).
struct SolidQuad {
    std::array<Vec2, 4> vertices;
    Color4B color;
};

// A text block. `transform` maps the label's own space (origin bottom-left of a
// box of `size`) into design coordinates; the text is laid out inside the box
// with the alignments, wrapping at dimensions.width when that is not 0.
struct LabelDraw {
    std::string text;
    std::string fontFile;
    float fontSize = 0;
    Size dimensions;
    Size size;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    Color3B color;
    std::uint8_t opacity = 255;
    AffineTransform transform;
};

// How an off-screen layer (the whole design area, 640x1136) is put back on the
// screen. The layer is cut into cols x rows cells laid on a regular grid; each
// cell may be hidden (`cellVisible`, row-major from the bottom-left, empty: all
// visible) and the grid's (cols+1) x (rows+1) vertices may be moved (`vertices`,
// row-major from the bottom-left, empty: the regular grid) to warp the picture.
// `offset` shifts the whole layer; `opacity` fades it.
struct LayerComposite {
    std::uint8_t opacity = 255;
    Vec2 offset;
    int cols = 1;
    int rows = 1;
    std::vector<bool> cellVisible;
    std::vector<Vec2> vertices;
};

// What the scene graph draws with. The SDL backend implements it; tests use
// RecordingRenderer. Every coordinate is a design coordinate (origin bottom-left,
// y up); the backend maps the design area onto its frame.
class Renderer {
  public:
    virtual ~Renderer();

    virtual void drawTexture(const TextureQuad& quad) = 0;
    virtual void drawSolid(const SolidQuad& quad) = 0;
    virtual void drawLabel(const LabelDraw& label) = 0;
    // Clips what follows to the rectangle (design coordinates, intersected with
    // the enclosing clip) until the matching popClip.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
    // Everything drawn between beginLayer and endLayer goes to a fresh
    // transparent off-screen layer, which endLayer then composites onto what was
    // current before. Layers nest.
    virtual void beginLayer() = 0;
    virtual void endLayer(const LayerComposite& composite) = 0;
};

}  // namespace engine
