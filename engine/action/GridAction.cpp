/*
 * Gives the target a grid when the action starts and takes it away when it stops, so the grid
 * lives no longer than the run.
 */
#include "engine/action/GridAction.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void GridAction::initWithDuration(float duration, const Size& gridSize) {
    ActionInterval::initWithDuration(duration);
    // At least one cell per axis.
    gridSize_ = Size(std::max(1.0f, gridSize.width), std::max(1.0f, gridSize.height));
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto grid = std::make_unique<LayerComposite>();
    // Only the mesh is capped, gridSize_ keeps the full count: 100 by 20 gives 32 columns and 20
    // rows.
    grid->cols = std::min(kMaxMeshCells, static_cast<int>(gridSize_.width));
    grid->rows = std::min(kMaxMeshCells, static_cast<int>(gridSize_.height));
    target->setGrid(std::move(grid));
}

void GridAction::stop() {
    if (target_) target_->setGrid(nullptr);
    ActionInterval::stop();
}

LayerComposite* GridAction::grid() const {
    return target_ ? target_->getGrid() : nullptr;
}

}  // namespace engine
