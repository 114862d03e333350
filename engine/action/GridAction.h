#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Size.h"

namespace engine {

struct LayerComposite;

// An effect on a grid over the design area (the engine's grid size, in cells).
// While it runs the target is drawn through an off-screen layer whose cells are
// warped or hidden; the grid goes when the action stops. The warp handed to the
// renderer is sampled on at most kMaxMeshCells cells per axis.
class GridAction : public ActionInterval {
  public:
    static constexpr int kMaxMeshCells = 32;

    void startWithTarget(Node* target) override;
    void stop() override;
    const Size& getGridSize() const { return gridSize_; }

  protected:
    void initWithDuration(float duration, const Size& gridSize);
    // The target's grid (created on start).
    LayerComposite* grid() const;

    Size gridSize_;
};

}  // namespace engine
