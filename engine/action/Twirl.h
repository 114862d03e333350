#pragma once

#include "engine/action/GridAction.h"
#include "engine/base/Vec2.h"

namespace engine {

// Twists the picture around a centre (design coordinates): `twirls` turns of a
// wave whose strength grows with the distance from the centre in grid cells.
class Twirl : public GridAction {
  public:
    static Twirl* create(float duration, const Size& gridSize, const Vec2& position, unsigned twirls,
                         float amplitude);
    void startWithTarget(Node* target) override;
    void update(float time) override;

    // Where the grid vertex (i, j) (fractional indices allowed) lands at `time`.
    Vec2 warp(float i, float j, float time) const;

  private:
    Vec2 position_;
    unsigned twirls_ = 0;
    float amplitude_ = 0;
};

}  // namespace engine
