#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Moves along a cubic Bézier curve whose points are relative to the start.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float time) override;

    static float bezierAt(float a, float b, float c, float d, float t);

  protected:
    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

}  // namespace engine
