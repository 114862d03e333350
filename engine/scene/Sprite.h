#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// An image on the screen: a whole file or a frame of a sheet. Anchored at its
// centre. A sprite whose image or frame is missing is still made: it logs one
// error line naming it, keeps a zero size and draws nothing.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    const char* typeName() const override { return "Sprite"; }
    std::string describeExtras() const override;

    // Changes the picture; the content size follows the frame's untrimmed size.
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    void setDisplayFrameWithName(const std::string& name);
    SpriteFrame* displayFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // The file or frame name shown ("" when none).
    const std::string& getImageName() const { return imageName_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // The quad this sprite would draw, restricted to the part of its untrimmed
    // box from (u0, v0) to (u1, v1) in fractions (0..1, y up); false when
    // nothing is visible. Progress timers draw a part of their sprite with it.
    bool makeQuad(const AffineTransform& transform, float u0, float v0, float u1, float v1,
                  TextureQuad* quad) const;

  private:
    RefPtr<SpriteFrame> frame_;
    std::string imageName_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
