/*
 * Describes a texture region and how it sits in its untrimmed picture. Both create forms return an
 * autoreleased frame, so a caller that keeps it must hold a reference.
 */
#include "engine/scene/SpriteFrame.h"

#include <utility>

namespace engine {

SpriteFrame::SpriteFrame(std::string texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize) {}

SpriteFrame* SpriteFrame::create(const std::string& texture, const Rect& rect) {
    // An untrimmed region: with no offset and equal sizes, its margins come out as zero.
    return create(texture, rect, false, Vec2{}, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

}  // namespace engine
