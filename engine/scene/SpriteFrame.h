#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

// A region of a texture: `rect` in the texture's pixels (origin top-left; for a
// frame rotated in its sheet, the size is the unrotated one), `offset` of the
// trimmed region's centre from the centre of the untrimmed `originalSize`
// (y up), and the name it is known by ("dog1s.png", or the file name for a
// whole image).
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(const std::string& texture, const Rect& rect);
    static SpriteFrame* create(const std::string& texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    const std::string& getTextureName() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

  private:
    SpriteFrame(std::string texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    std::string texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
