/*
 * Draws a sprite cut down to a percentage of its box. The setters keep midpoint and percentage in
 * range, visibleFraction turns them into a rectangle, and draw asks the sprite for the matching
 * quad.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // A null sprite is accepted: the content size becomes empty and draw does nothing.
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

std::string ProgressTimer::describeExtras() const {
    return " percent=" + formatNumber(percentage_);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2{std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = rate;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// With midpoint (0, 0.5), rate (1, 0) and 25 percent, the half extents are (0.125, 0.5).
// Horizontally that spans -0.125 to 0.125, which fit shifts to 0 to 0.25; vertically it is the
// whole 0 to 1.
Rect ProgressTimer::visibleFraction() const {
    const float alpha = percentage_ / 100.0f;
    const Vec2 rate = type_ == ProgressTimerType::Bar ? barChangeRate_ : Vec2{1, 1};
    // Along an axis that does not change the bar is whole.
    const Vec2 half{(1.0f - rate.x + alpha * rate.x) * 0.5f, (1.0f - rate.y + alpha * rate.y) * 0.5f};
    Vec2 min = midpoint_ - half;
    Vec2 max = midpoint_ + half;
    // Pushed back inside the box, keeping its length.
    const auto fit = [](float& lo, float& hi) {
        // Subtracting the negative lo raises hi by the same amount.
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
    };
    fit(min.x, max.x);
    fit(min.y, max.y);
    return Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!sprite_ || percentage_ <= 0) return;
    const Rect part = visibleFraction();
    TextureQuad quad;
    if (!sprite_->makeQuad(transform, part.getMinX(), part.getMinY(), part.getMaxX(), part.getMaxY(), &quad))
        return;
    // Sprite and timer opacities multiply, so either one at 0 hides the bar.
    quad.opacity = static_cast<GLubyte>(sprite_->getOpacity() * opacity_ / 255);
    renderer.drawTexture(quad);
}

}  // namespace engine
