/*
 * Ties a node to a sprite frame and turns that frame into a textured quad. The factories run one
 * of the init methods, which set the centre anchor first and then look for a frame; whatever is
 * found goes through setDisplayFrame, so name and content size change together. Drawing asks
 * makeQuad for the whole box, and the same routine can cut out a part of it, taking care of
 * trimming, mirroring and sheet rotation.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureInfo.h"

namespace engine {

Sprite* Sprite::create() {
    return createNode<Sprite>();
}
Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(file, rect)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrameName(name)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    imageName_ = file;
    const std::optional<Size> size = TextureInfo::getInstance().imageSize(file);
    if (!size) {
        Log::error("Sprite: cannot load the image \"%s\"", file.c_str());
        return true;
    }
    SpriteFrame* frame = SpriteFrame::create(file, Rect(Vec2{}, *size));
    frame->setName(file);
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    init();
    imageName_ = file;
    // The size is looked up only to learn whether the image loads; the sprite's own size comes
    // from `rect`.
    if (!TextureInfo::getInstance().imageSize(file)) {
        Log::error("Sprite: cannot load the image \"%s\"", file.c_str());
        return true;
    }
    SpriteFrame* frame = SpriteFrame::create(file, rect);
    frame->setName(file);
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    init();
    if (!frame) {
        Log::error("Sprite: the sprite frame is null");
        return true;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    init();
    // Stored before the lookup so that describeExtras still names the wanted frame when it is
    // unknown.
    imageName_ = name;
    // The cache logs the unknown name.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) setDisplayFrame(frame);
    return true;
}

std::string Sprite::describeExtras() const {
    return " image=\"" + imageName_ + "\"";
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    // Null keeps the current picture, which is also what an unknown name in
    // setDisplayFrameWithName leads to.
    if (!frame) return;
    frame_ = frame;
    imageName_ = frame->getName().empty() ? frame->getTextureName() : frame->getName();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

bool Sprite::makeQuad(const AffineTransform& transform, float u0, float v0, float u1, float v1,
                      TextureQuad* quad) const {
    if (!frame_) return false;
    const Size full = frame_->getOriginalSize();
    const Rect& rect = frame_->getRect();
    const float w = rect.size.width, h = rect.size.height;
    // The trimmed picture inside the untrimmed box.
    const float x0 = (full.width - w) / 2 + frame_->getOffset().x;
    // The offset runs from centre to centre, hence the halved margins. A box 100 wide with a
    // picture 60 wide and offset 5 puts the picture's left edge at 20 + 5 = 25.
    const float y0 = (full.height - h) / 2 + frame_->getOffset().y;
    // The wanted part of the box, in the picture's unmirrored coordinates.
    float ax0 = u0 * full.width, ax1 = u1 * full.width;
    float ay0 = v0 * full.height, ay1 = v1 * full.height;
    // The request is in on-screen fractions, so it is mirrored into picture coordinates, and the
    // swap keeps ax0 below ax1. With width 100, asking for 0 to 0.25 gives 0..25, which becomes
    // 75..100; `place` later mirrors the corners back.
    if (flipX_) {
        std::swap(ax0, ax1);
        ax0 = full.width - ax0;
        ax1 = full.width - ax1;
    }
    if (flipY_) {
        std::swap(ay0, ay1);
        ay0 = full.height - ay0;
        ay1 = full.height - ay1;
    }
    const float bx0 = std::max(ax0, x0), bx1 = std::min(ax1, x0 + w);
    const float by0 = std::max(ay0, y0), by1 = std::min(ay1, y0 + h);
    // The wanted part may lie wholly in the trimmed margin; `quad` is then left untouched.
    if (bx1 <= bx0 || by1 <= by0) return false;

    // Source region in the picture, origin top-left.
    const float su = bx0 - x0, sv = (y0 + h) - by1, sw = bx1 - bx0, sh = by1 - by0;
    quad->texture = frame_->getTextureName();
    quad->rotated = frame_->isRotated();
    if (quad->rotated) {
        // Stored turned clockwise: picture (u, v) sits at (h - v, u) in the sheet.
        quad->source = Rect(rect.origin.x + (h - sv - sh), rect.origin.y + su, sh, sw);
    } else {
        quad->source = Rect(rect.origin.x + su, rect.origin.y + sv, sw, sh);
    }
    // Where the picture's corners go once mirrored.
    auto place = [&](float x, float y) {
        if (flipX_) x = full.width - x;
        if (flipY_) y = full.height - y;
        return transform.apply(Vec2{x, y});
    };
    // The order is bottom-left, bottom-right, top-left, top-right of the picture itself, so a
    // mirrored sprite's first corner lands on the opposite side.
    quad->vertices = {place(bx0, by0), place(bx1, by0), place(bx0, by1), place(bx1, by1)};
    quad->color = color_;
    quad->opacity = opacity_;
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    TextureQuad quad;
    if (opacity_ > 0 && makeQuad(transform, 0, 0, 1, 1, &quad)) renderer.drawTexture(quad);
}

}  // namespace engine
