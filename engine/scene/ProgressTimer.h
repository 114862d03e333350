#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

// Shows a part of a sprite according to a percentage. For the bar type the
// midpoint is where the bar grows from and the bar change rate says along which
// axes it grows ((1, 0): horizontally only). Radial timers are drawn as bars
// growing from the midpoint on both axes.
class ProgressTimer : public Node {
  public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    const char* typeName() const override { return "ProgressTimer"; }
    std::string describeExtras() const override;

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The visible part of the sprite's box in fractions (x0, y0, x1, y1).
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
