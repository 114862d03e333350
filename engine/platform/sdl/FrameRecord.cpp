/*
 * Keeps one frame's renderer calls in a single ordered list, with the details of a call in a
 * separate list for its kind, found through the index the call holds. Once filled through the add
 * methods, a record can be compared with another: changes gives the rectangles that differ,
 * sameStart the length of the common beginning, sameLayers the layers with equal content.
 * Comparison goes by value, so the indexes of two records need not agree. replay sends all or part
 * of the list to a renderer in the recorded order.
 */
#include "engine/platform/sdl/FrameRecord.h"

#include <algorithm>

namespace engine {

namespace {

// More separate rectangles than this are drawn as the one around them all.
constexpr std::size_t kMostAreas = 8;

bool sameTransform(const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameTexture(const TextureQuad& a, const TextureQuad& b) {
    return a.source == b.source && a.rotated == b.rotated && a.vertices == b.vertices && a.color == b.color &&
           a.opacity == b.opacity && a.texture == b.texture;
}

bool sameSolid(const SolidQuad& a, const SolidQuad& b) {
    return a.vertices == b.vertices && a.color == b.color;
}

// The text and the font file come last, so strings are compared only when everything else agrees.
bool sameLabel(const LabelDraw& a, const LabelDraw& b) {
    return a.fontSize == b.fontSize && a.dimensions == b.dimensions && a.size == b.size &&
           a.hAlignment == b.hAlignment && a.vAlignment == b.vAlignment && a.color == b.color &&
           a.opacity == b.opacity && sameTransform(a.transform, b.transform) && a.text == b.text &&
           a.fontFile == b.fontFile;
}

bool sameComposite(const LayerComposite& a, const LayerComposite& b) {
    return a.opacity == b.opacity && a.offset == b.offset && a.cols == b.cols && a.rows == b.rows &&
           a.cellVisible == b.cellVisible && a.vertices == b.vertices;
}

// Adds `area` to `areas`, uniting it with every rectangle it overlaps.
void addArea(std::vector<FrameRecord::Area>& areas, FrameRecord::Area area) {
    if (area.empty()) return;
    // A united rectangle can reach ones it missed before, so the scan starts over after each
    // union; erase has made the iterator invalid anyway. With (0,0)-(10,10) and (20,0)-(30,10)
    // held, adding (5,0)-(25,10) grows to (0,0)-(25,10), then to (0,0)-(30,10), and one rectangle
    // is left. Those in the list thus never overlap, though they may share an edge.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            if (it->meets(area)) {
                area = area.unite(*it);
                areas.erase(it);
                grew = true;
                break;
            }
        }
    }
    areas.push_back(area);
}

}  // namespace

FrameRecord::Area FrameRecord::Area::unite(const Area& o) const {
    // An empty rectangle must not count: the zero corner of a default Area would stretch the
    // result to the output's origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

FrameRecord::Area FrameRecord::Area::intersect(const Area& o) const {
    Area a{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Rectangles that do not meet give crossed corners; they become the default Area, so all empty
    // results compare equal.
    if (a.empty()) return {};
    return a;
}

// The lists must be emptied together, since a call's index is only good for the list it was made
// with.
void FrameRecord::clear() {
    calls_.clear();
    textures_.clear();
    solids_.clear();
    labels_.clear();
    clips_.clear();
    composites_.clear();
    hasLayers_ = false;
}

void FrameRecord::addTexture(const TextureQuad& quad, const Area& touched, const Area& clip) {
    calls_.push_back({Kind::Texture, static_cast<std::uint32_t>(textures_.size()), touched, clip});
    textures_.push_back(quad);
}

void FrameRecord::addSolid(const SolidQuad& quad, const Area& touched, const Area& clip) {
    calls_.push_back({Kind::Solid, static_cast<std::uint32_t>(solids_.size()), touched, clip});
    solids_.push_back(quad);
}

void FrameRecord::addLabel(const LabelDraw& label, const Area& touched, const Area& clip) {
    calls_.push_back({Kind::Label, static_cast<std::uint32_t>(labels_.size()), touched, clip});
    labels_.push_back(label);
}

void FrameRecord::addPushClip(const Rect& rect) {
    calls_.push_back({Kind::PushClip, static_cast<std::uint32_t>(clips_.size()), {}, {}});
    clips_.push_back(rect);
}

void FrameRecord::addPopClip() {
    calls_.push_back({Kind::PopClip, 0, {}, {}});
}

void FrameRecord::addBeginLayer() {
    calls_.push_back({Kind::BeginLayer, 0, {}, {}});
    hasLayers_ = true;
}

void FrameRecord::addEndLayer(const LayerComposite& composite) {
    calls_.push_back({Kind::EndLayer, static_cast<std::uint32_t>(composites_.size()), {}, {}});
    composites_.push_back(composite);
}

bool FrameRecord::same(const Call& a, const FrameRecord& other, const Call& b) const {
    // Pixels and clip are part of the match: the same quad under another clip can leave a
    // different picture.
    if (a.kind != b.kind || !(a.touched == b.touched) || !(a.clip == b.clip)) return false;
    switch (a.kind) {
        case Kind::Texture:
            return sameTexture(textures_[a.index], other.textures_[b.index]);
        case Kind::Solid:
            return sameSolid(solids_[a.index], other.solids_[b.index]);
        case Kind::Label:
            return sameLabel(labels_[a.index], other.labels_[b.index]);
        default:
            return false;
    }
}

// The pointers lead into calls_, so they hold only until a call is added or the record is cleared.
std::vector<const FrameRecord::Call*> FrameRecord::draws() const {
    std::vector<const Call*> list;
    list.reserve(calls_.size());
    for (const Call& call : calls_) {
        if (isDraw(call)) list.push_back(&call);
    }
    return list;
}

std::vector<FrameRecord::Area> FrameRecord::changes(const FrameRecord& previous) const {
    // Draws are kept in paint order, so a change is found as the run between
    // the longest common start and end; when both runs are as long, the draws
    // are taken pair by pair, and only those that differ count.
    const std::vector<const Call*> now = draws(), before = previous.draws();
    std::size_t start = 0;
    while (start < now.size() && start < before.size() && same(*now[start], previous, *before[start]))
        ++start;
    std::size_t nowEnd = now.size(), beforeEnd = before.size();
    // Stopping at start keeps the two runs from sharing a draw. Going from A B C to A X B C, start
    // is 1 and the ends come to 2 and 1, so X alone counts.
    while (nowEnd > start && beforeEnd > start && same(*now[nowEnd - 1], previous, *before[beforeEnd - 1])) {
        --nowEnd;
        --beforeEnd;
    }
    std::vector<Area> areas;
    if (nowEnd - start == beforeEnd - start) {
        for (std::size_t i = start; i < nowEnd; ++i) {
            if (same(*now[i], previous, *before[i])) continue;
            addArea(areas, now[i]->touched);
            // The old place counts too, as a draw that moved has to be wiped from where it was.
            addArea(areas, before[i]->touched);
        }
    } else {
        // With unequal runs the draws cannot be paired, so everything between the common start and
        // end counts, old and new.
        for (std::size_t i = start; i < nowEnd; ++i) addArea(areas, now[i]->touched);
        for (std::size_t i = start; i < beforeEnd; ++i) addArea(areas, before[i]->touched);
    }
    if (areas.size() > kMostAreas) {
        Area all;
        for (const Area& area : areas) all = all.unite(area);
        areas.assign(1, all);
    }
    return areas;
}

// The result moves forward only where each pushed clip has been popped again. For draw, push,
// draw, pop and then a draw that differs, it is 4; if the draw inside the clip differs, it is 1. A
// layer call ends the walk, so the result never passes the first layer.
std::size_t FrameRecord::sameStart(const FrameRecord& previous) const {
    std::size_t open = 0, closed = 0;
    for (std::size_t i = 0; i < calls_.size() && i < previous.calls_.size(); ++i) {
        const Call& a = calls_[i];
        const Call& b = previous.calls_[i];
        if (a.kind != b.kind) break;
        if (a.kind == Kind::PushClip) {
            if (!(clips_[a.index] == previous.clips_[b.index])) break;
            ++open;
        } else if (a.kind == Kind::PopClip) {
            --open;
        } else if (!isDraw(a) || !same(a, previous, b)) {
            break;
        }
        if (open == 0) closed = i + 1;
    }
    return closed;
}

std::vector<std::pair<std::size_t, std::size_t>> FrameRecord::layerSpans() const {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<std::size_t> open;  // indices into spans
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].kind == Kind::BeginLayer) {
            open.push_back(spans.size());
            // Until its EndLayer is met, a layer runs to the end of the list. Begin, draw, begin,
            // draw, end, end gives the spans (0,6) and (2,5).
            spans.emplace_back(i, calls_.size());
        } else if (calls_[i].kind == Kind::EndLayer && !open.empty()) {
            spans[open.back()].second = i + 1;
            open.pop_back();
        }
    }
    return spans;
}

std::vector<bool> FrameRecord::sameLayers(const FrameRecord& previous) const {
    const auto now = layerSpans(), before = previous.layerSpans();
    std::vector<bool> result(now.size(), false);
    for (std::size_t k = 0; k < now.size() && k < before.size(); ++k) {
        const auto [a0, a1] = now[k];
        const auto [b0, b1] = before[k];
        // Layers are paired by their place in the order they begin; one of another length, or
        // whose span does not finish with EndLayer, stays false.
        if (a1 - a0 != b1 - b0 || calls_[a1 - 1].kind != Kind::EndLayer) continue;
        bool same = true;
        // The layer's own composite (its last call) may differ: only what is drawn into it counts.
        for (std::size_t i = 1; same && i + 1 < a1 - a0; ++i) {
            const Call& a = calls_[a0 + i];
            const Call& b = previous.calls_[b0 + i];
            if (a.kind != b.kind) {
                same = false;
            } else if (a.kind == Kind::PushClip) {
                same = clips_[a.index] == previous.clips_[b.index];
            } else if (a.kind == Kind::EndLayer) {
                // A nested layer's composite counts, because it is painted into this layer.
                same = sameComposite(composites_[a.index], previous.composites_[b.index]);
            } else if (isDraw(a)) {
                same = this->same(a, previous, b);
            }
        }
        result[k] = same;
    }
    return result;
}

void FrameRecord::replay(Renderer& renderer, const Area* area, std::size_t first, std::size_t last) const {
    last = std::min(last, calls_.size());
    for (std::size_t i = first; i < last; ++i) {
        const Call& call = calls_[i];
        // Only draws are left out. Clip and layer calls are made whatever the area, so that pushes
        // and pops, begins and ends stay paired.
        if (isDraw(call) && area && !call.touched.meets(*area)) continue;
        switch (call.kind) {
            case Kind::Texture:
                renderer.drawTexture(textures_[call.index]);
                break;
            case Kind::Solid:
                renderer.drawSolid(solids_[call.index]);
                break;
            case Kind::Label:
                renderer.drawLabel(labels_[call.index]);
                break;
            case Kind::PushClip:
                renderer.pushClip(clips_[call.index]);
                break;
            case Kind::PopClip:
                renderer.popClip();
                break;
            case Kind::BeginLayer:
                renderer.beginLayer();
                break;
            case Kind::EndLayer:
                renderer.endLayer(composites_[call.index]);
                break;
        }
    }
}

}  // namespace engine
