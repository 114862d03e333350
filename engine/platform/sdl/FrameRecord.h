#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

// One frame's draw calls as the scene graph made them, each with the output
// pixels it can touch, so that the next frame can tell which parts of the
// picture changed and draw those parts alone.
class FrameRecord {
  public:
    // Output pixels, x1 and y1 past the end.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool meets(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        Area unite(const Area& o) const;
        Area intersect(const Area& o) const;
        long long pixels() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool operator==(const Area& o) const = default;
    };

    void clear();

    // `touched`: the pixels the draw can change; `clip`: the clip in force
    // when it was made (the whole output when none).
    void addTexture(const TextureQuad& quad, const Area& touched, const Area& clip);
    void addSolid(const SolidQuad& quad, const Area& touched, const Area& clip);
    void addLabel(const LabelDraw& label, const Area& touched, const Area& clip);
    void addPushClip(const Rect& rect);
    void addPopClip();
    void addBeginLayer();
    void addEndLayer(const LayerComposite& composite);

    bool empty() const { return calls_.empty(); }
    bool hasLayers() const { return hasLayers_; }

    // The areas where this frame's picture differs from `previous`'s: the
    // pixels of every draw that is new, gone or changed, merged into a few
    // rectangles.
    std::vector<Area> changes(const FrameRecord& previous) const;

    // How many calls from the start are the same as `previous`'s, counted to
    // the last point where no clip or layer is open, so that drawing can
    // start again from there.
    std::size_t sameStart(const FrameRecord& previous) const;

    // For each off-screen layer of this frame, in the order they begin:
    // whether everything drawn into it (nested layers included) is the same
    // as in the layer that began at the same place in `previous`, so that a
    // layer picture kept from that frame can be shown again as it is.
    std::vector<bool> sameLayers(const FrameRecord& previous) const;

    // Makes the calls [first, last) again on `renderer`, leaving out draws
    // that cannot touch `area` (all of them are kept when `area` is null).
    void replay(Renderer& renderer, const Area* area, std::size_t first = 0,
                std::size_t last = SIZE_MAX) const;

  private:
    enum class Kind : std::uint8_t { Texture, Solid, Label, PushClip, PopClip, BeginLayer, EndLayer };
    struct Call {
        Kind kind;
        std::uint32_t index;  // into the list of its kind
        Area touched;
        Area clip;
    };

    bool isDraw(const Call& call) const { return call.kind <= Kind::Label; }
    bool same(const Call& a, const FrameRecord& other, const Call& b) const;
    std::vector<const Call*> draws() const;
    // Each layer's calls from its BeginLayer to its EndLayer, in the order they begin.
    std::vector<std::pair<std::size_t, std::size_t>> layerSpans() const;

    std::vector<Call> calls_;
    std::vector<TextureQuad> textures_;
    std::vector<SolidQuad> solids_;
    std::vector<LabelDraw> labels_;
    std::vector<Rect> clips_;
    std::vector<LayerComposite> composites_;
    bool hasLayers_ = false;
};

}  // namespace engine
